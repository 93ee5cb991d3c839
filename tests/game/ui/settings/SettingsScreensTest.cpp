// The settings and controls pop-ups, the player options and the rating pop-up, over the shipped
// screen templates.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/app/AppManagerQv.h"
#include "game/data/GameExtensions.h"
#include "game/data/PlayerDatas.h"
#include "game/data/PlayerOptions.h"
#include "game/player/camera/RotatorQv.h"
#include "game/ui/audio/ToggleButton.h"
#include "game/ui/screens/ScreenTestSupport.h"
#include "game/ui/settings/MirrorLayoutQv.h"
#include "game/ui/settings/OptionToggle.h"
#include "game/ui/settings/RateGUI.h"
#include "game/ui/settings/RateStar.h"
#include "game/ui/settings/SettingCameraGUI.h"
#include "game/ui/settings/SettingGUIQv.h"
#include "game/ui/settings/SettingGroupQv.h"
#include "game/ui/shop/CurrencyGUIQv.h"

namespace {

using KeloExtension::GUI::RateGUI;

// Drives the shipped settings, controls and rating screens through the helpers of ScreenTest: a
// test opens a screen, moves a slider, switch or button on it, and then compares the widgets with
// the saved options, the engine's time scale and the number of pauses held. Player options, data
// and pauses are reached through static calls, so they outlive a single screen. The tests use this
// to change a value behind a closed screen and check what it shows on its next opening. Two tests
// need no screen from a template and watch a component react to an option directly.
class SettingsTest : public screens_test::ScreenTest {
protected:
    // The launcher set by the rating test holds a reference to a vector local to that test's body,
    // which is gone by now. It is dropped before the base class takes the rest down.
    void TearDown() override {
        engine::SetUrlLauncher(nullptr);
        ScreenTest::TearDown();
    }
    // Looks the path up from the screen's own transform, as in "Panel/Group". A path that leads
    // nowhere gives nullptr, so callers assert on the result before they use it.
    template <class T>
    T* Find(engine::Component& screen, const std::string& path) {
        engine::Transform* t = screen.GetTransform().Find(path);
        return t ? t->GetGameObject().GetComponent<T>() : nullptr;
    }
};

TEST_F(SettingsTest, SettingsHoldOnePauseFromOpenToClose) {
    SettingGUIQv* settings = Open<SettingGUIQv>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    settings->Open();  // opened twice: still one pause
    EXPECT_EQ(Pauses(), 1);
    // The pause has to be gone straight after the press, before Settle lets the screen finish
    // closing. That is why the pause checks come first and the IsOpen check last.
    Press(settings->closeButtons[1].Get());  // RESUME
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // Pauses are counted, so a second release for the same opening could take away a pause held by
    // something else.
    settings->Close();  // closing it again releases nothing
    EXPECT_EQ(Pauses(), 0);
    Settle();
    EXPECT_FALSE(IsOpen<SettingGUIQv>());
}

TEST_F(SettingsTest, CameraSlidersShowTheSavedValuesAndSaveEveryMove) {
    // Both values are saved before the screen opens, and they differ, so sliders bound to each
    // other's setting would fail here.
    DataManagerQv::SetFOVSeting(0.2f);
    DataManagerQv::SetSensitiveSeting(0.9f);
    SettingGUIQv* settings = Open<SettingGUIQv>();
    auto* group = Find<SettingGroupQv>(*settings, "Panel/Group");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->fovSetting->Value(), 0.2f);
    EXPECT_FLOAT_EQ(group->sensitiveSetting->Value(), 0.9f);
    // The sliders in this test never take the value -1, so finding it later means that no change
    // was announced.
    float raised = -1;
    engine::Subscription sub = DataManagerQv::OnChangeFOV.Subscribe([&](float v) { raised = v; });
    group->fovSetting->SetValue(0.75f);
    EXPECT_FLOAT_EQ(DataManagerQv::FOVSeting(), 0.75f);
    EXPECT_FLOAT_EQ(raised, 0.75f);
    group->sensitiveSetting->SetValue(0.1f);
    EXPECT_FLOAT_EQ(DataManagerQv::SensitiveSeting(), 0.1f);
    // Shown again after a change made elsewhere: the slider follows, without writing.
    settings->Close();
    Settle();
    DataManagerQv::SetFOVSeting(0.3f);
    // The direct save above raises the event too, so the marker is reset after it and before the
    // screen opens. Otherwise 0.3 would already be there and hide a write made by the opening.
    raised = -1;
    Open<SettingGUIQv>();
    // The group pointer dates from the first opening. The check relies on the same screen object
    // being shown again rather than a new one being built.
    EXPECT_FLOAT_EQ(group->fovSetting->Value(), 0.3f);
    EXPECT_FLOAT_EQ(raised, -1);
}

TEST_F(SettingsTest, ControlsSwitchesSaveThePlayerOptions) {
    // Pairs a switch's place in the template with the static getter of the option it must write.
    struct Case {
        const char* path;
        bool (*read)();
    };
    const Case cases[] = {{"Panel/CameraInvert/Toggle", &PlayerOptions::CameraInvert},
                          {"Panel/LeftHanded/Toggle", &PlayerOptions::LeftHanded},
                          {"Panel/PauseInBackground/Toggle", &PlayerOptions::PauseInBackground}};
    SettingCameraGUI* controls = Open<SettingCameraGUI>();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(Pauses(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto* toggle = Find<engine::Toggle>(*controls, c.path);
        ASSERT_NE(toggle, nullptr);
        // Switch and option both start off, so the later true can be put down to SetIsOn. Earlier
        // rows stay on, so this also shows that they did not write the option of a later row:
        // CameraInvert is already true when LeftHanded is read as false.
        EXPECT_FALSE(toggle->isOn);
        EXPECT_FALSE(c.read());
        toggle->SetIsOn(true);
        EXPECT_TRUE(c.read());
    }
}

// The frame rate is a two-state button: its title and the row's icon follow the saved option,
// a press switches the cap, and the screen shown again reads the option back.
TEST_F(SettingsTest, FrameRateButtonSwitchesTheBatterySaver) {
    SettingCameraGUI* controls = Open<SettingCameraGUI>();
    ASSERT_NE(controls, nullptr);
    auto* button = Find<KeloExtension::Audio::ToggleButton>(*controls, "Panel/BatterySaver/Toggle");
    auto* title = Find<engine::Text>(*controls, "Panel/BatterySaver/Toggle/Title");
    auto* icon = Find<engine::Image>(*controls, "Panel/BatterySaver/Icon");
    ASSERT_TRUE(button && title && icon);
    // The first sprite is remembered instead of being named, so the test can ask for a change
    // after the press and for the same sprite after the reopening.
    const auto fastIcon = icon->sprite;
    EXPECT_EQ(title->text, "60 FPS");
    Press(Find<engine::Selectable>(*controls, "Panel/BatterySaver/Toggle"));
    EXPECT_TRUE(PlayerOptions::BatterySaver());
    // The press must reach the engine's frame rate as well as the saved option; saving alone would
    // not pass.
    EXPECT_EQ(engine::Application::TargetFrameRate(), PlayerOptions::SaverFrameRate);
    EXPECT_EQ(title->text, "30 FPS");
    EXPECT_NE(icon->sprite, fastIcon);

    controls->Close();
    Settle();
    PlayerOptions::SetBatterySaver(false);  // changed elsewhere while the screen was closed
    // The setter itself lifts the cap, with no screen open to do it.
    EXPECT_NE(engine::Application::TargetFrameRate(), PlayerOptions::SaverFrameRate);
    Open<SettingCameraGUI>();
    // These widgets were found during the first opening. They still carry the 30 FPS look from the
    // press, so the reopening has to refresh all three.
    EXPECT_FALSE(button->isActive);
    EXPECT_EQ(title->text, "60 FPS");
    EXPECT_EQ(icon->sprite, fastIcon);
}

TEST_F(SettingsTest, InvertedCameraTurnsTheOtherWayUp) {
    RotatorQv* rotator = Add<RotatorQv>("Rotator");
    const float start = rotator->targetAngle.x;
    rotator->UpdateInput({0, 1});
    const float normal = rotator->targetAngle.x - start;
    // Puts the angle back so that both inputs start from the same place. Without it the second
    // difference would include the first turn.
    rotator->targetAngle.x = start;
    PlayerOptions::SetCameraInvert(true);
    rotator->UpdateInput({0, 1});
    // A strict less-than also rules out a rotator that does not move: with a turn of 0 the
    // mirrored check below would pass as well. If the normal turn is -d, the inverted one must be
    // +d.
    EXPECT_LT(normal, 0);
    EXPECT_FLOAT_EQ(rotator->targetAngle.x - start, -normal);
}

TEST_F(SettingsTest, RatingTakesOneStarPerOpeningAndOpensTheStoreFromMinStar) {
    struct Case {
        int star;
        bool store;
    };
    // 3 and 4 stand on either side of the border for opening the store. The low rating at the end
    // comes after two rounds that marked the app as rated, so it also depends on the reset in the
    // loop.
    const Case cases[] = {{3, false}, {4, true}, {5, true}, {1, false}};
    std::vector<std::string> opened;
    // Records the address instead of opening it, and returns true to report success to the caller.
    engine::SetUrlLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    std::vector<int> rates;
    engine::Subscription sub = RateGUI::OnRate.Subscribe([&](int s) { rates.push_back(s); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        opened.clear();
        rates.clear();
        // A round with 4 or 5 stars leaves this flag true, and the 1-star round after them expects
        // it to be false at its end.
        KeloExtension::PlayerDatas::SetIsRatedApp(false);
        RateGUI* rate = Open<RateGUI>();
        ASSERT_NE(rate, nullptr);
        ASSERT_EQ(rate->stars.size(), 5u);
        Frames(1);
        // Stars count from 1 and the vector from 0, so star 3 is stars[2]. The event is raised
        // directly, without a pointer press.
        rate->stars[static_cast<size_t>(c.star - 1)]->OnSelect.Raise(c.star);
        rate->stars[4]->OnSelect.Raise(5);  // a second star before it closes is ignored
        EXPECT_EQ(rates, std::vector<int>{c.star});
        // With 3 stars chosen, indexes 0 to 2 show the active sprite and 3 and 4 the inactive one.
        // The ignored fifth star must not light up either.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(rate->stars[i]->starImage->sprite,
                      static_cast<int>(i) < c.star ? rate->activeSprite : rate->deactiveSprite);
        // The screen stays up for a moment to show the chosen stars: still open after 0.4 s, and
        // on its way out by 0.6 s.
        Seconds(0.4);
        EXPECT_TRUE(IsOpen<RateGUI>());
        Seconds(0.2);
        Settle();
        EXPECT_FALSE(IsOpen<RateGUI>());
        EXPECT_EQ(opened.size(), c.store ? 1u : 0u);
        EXPECT_EQ(KeloExtension::PlayerDatas::IsRatedApp(), c.store);
    }
    RateGUI* rate = Open<RateGUI>();
    rates.clear();
    Press(rate->closeButton.Get());
    // Closing without a choice still reports once, with 0 standing for no star.
    EXPECT_EQ(rates, std::vector<int>{0});
    Settle();
    EXPECT_FALSE(IsOpen<RateGUI>());
}

TEST_F(SettingsTest, RatingPromptOpensTheRatingScreenAndFinishesWhenItCloses) {
    // With the count at 0, RateApp is expected to open the screen at once, which the assertion
    // below needs before it presses the close button.
    KeloExtension::PlayerDatas::SetRateCount(0);
    bool finished = false;
    KeloExtension::GameExtensions::RateApp([&] { finished = true; });
    ASSERT_TRUE(IsOpen<RateGUI>());
    EXPECT_FALSE(finished);
    Press(Screen<RateGUI>()->closeButton.Get());
    // The callback arrives with the press itself, with no Settle before this check.
    EXPECT_TRUE(finished);
}

}  // namespace

namespace {

TEST_F(SettingsTest, LeftHandedLayoutMirrorsTheControlsAndPutsThemBack) {
    engine::GameObject& stickObject = engine::GameObject::Create("Stick");
    auto* stick = stickObject.AddComponent<engine::RectTransform>();
    stick->anchorMin = stick->anchorMax = {0, 0};
    stick->pivot = {0.5f, 0.5f};
    // The stick hangs from a single anchor in the lower left corner with a centred pivot.
    // Mirroring therefore moves the anchor from x 0 to 1 and turns the offset 300 into -300, while
    // y stays as it is.
    stick->anchoredPosition = {300, 280};
    engine::GameObject& lookObject = engine::GameObject::Create("Look");
    auto* look = lookObject.AddComponent<engine::RectTransform>();
    // This one stretches between two anchors. Mirroring takes 1 - x of each and must also swap
    // them to keep min below max: the range 0.5 to 1 becomes 0 to 0.5, and the 0.8 in y stays.
    look->anchorMin = {0.5f, 0};
    look->anchorMax = {1, 0.8f};
    // The targets are handed over inside Add's callback, so the component has them as part of its
    // creation.
    MirrorLayoutQv* mirror = Add<MirrorLayoutQv>("Controls", nullptr, [&](MirrorLayoutQv& m) {
        m.targets = {engine::Ref<engine::RectTransform>(stick), engine::Ref<engine::RectTransform>(look)};
    });
    EXPECT_FALSE(mirror->IsMirrored());
    PlayerOptions::SetLeftHanded(true);
    EXPECT_TRUE(mirror->IsMirrored());
    EXPECT_EQ(stick->anchorMin, glm::vec2(1, 0));
    EXPECT_EQ(stick->anchoredPosition, glm::vec2(-300, 280));
    EXPECT_EQ(look->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(look->anchorMax, glm::vec2(0.5f, 0.8f));
    PlayerOptions::SetLeftHanded(false);
    EXPECT_EQ(stick->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(stick->anchoredPosition, glm::vec2(300, 280));
    EXPECT_EQ(look->anchorMin, glm::vec2(0.5f, 0));
    // A layout built while the option is on starts mirrored.
    PlayerOptions::SetLeftHanded(true);
    // For this layout just the flag is checked, because its target also belongs to the first
    // layout, which has already mirrored it.
    MirrorLayoutQv* later = Add<MirrorLayoutQv>(
        "Later", nullptr, [&](MirrorLayoutQv& m) { m.targets = {engine::Ref<engine::RectTransform>(look)}; });
    EXPECT_TRUE(later->IsMirrored());
}

TEST_F(SettingsTest, LosingFocusInPlayOpensThePausingSettingsOnlyWhenThePlayerAskedForIt) {
    // A row gives the option, whether a play screen is set, whether a pop-up is already up, and
    // whether losing focus should then open the settings.
    struct Case {
        const char* name;
        bool option, playing, popupOpen, opens;
    };
    const Case cases[] = {{"option off", false, true, false, false},
                          {"in play", true, true, false, true},
                          {"no play screen", true, false, false, false},
                          {"a pop-up already open", true, true, true, false}};
    AppManagerQv* app = Add<AppManagerQv>("App");
    Frames(1);  // its start opens the home screen
    // Clears the home screen away, so that it does not count as an open screen in the first row.
    KeloExtension::GUI::GUIController::Ins()->HideAllGUI();
    Settle();
    auto* play = Add<CurrencyGUIQv>("Play");  // any screen stands in for the play screen
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerOptions::SetPauseInBackground(c.option);
        // An empty reference is how the manager is told that no play screen exists.
        app->playGUI = c.playing ? engine::Ref<KeloExtension::GUI::BaseGUI>(play)
                                 : engine::Ref<KeloExtension::GUI::BaseGUI>();
        if (c.popupOpen) Open<SettingCameraGUI>();
        runtime->SendApplicationFocus(false);
        EXPECT_EQ(IsOpen<SettingGUIQv>(), c.opens);
        // Time must stand still for either reason. In the last row the settings do not open, yet
        // the controls pop-up already holds its own pause, so a scale of 0 is still right.
        EXPECT_EQ(engine::Time::TimeScale() == 0, c.opens || c.popupOpen);
        KeloExtension::GUI::GUIController::Ins()->HideAllGUI();
        Settle();
        // A pause left over from one row would stop time in the next and spoil its time-scale
        // check.
        EXPECT_EQ(Pauses(), 0);
    }
}

}  // namespace
