/*
 * Checks the parts that screens are built from: tab groups, the animation run of a screen, a saved
 * audio toggle and a follower widget. Objects are built in code or from small JSON templates
 * written by the test, then driven by clicks and by advancing frames. Several components read
 * their fields or collect their neighbours when they wake, so the order in which objects are
 * assembled, activated and given a first frame matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GUIController.h"
#include "game/ui/anim/GUIAnim.h"
#include "game/ui/anim/GraphicFade.h"
#include "game/ui/anim/GraphicMove.h"
#include "game/ui/anim/GraphicScale.h"
#include "game/ui/audio/BaseSettingToggle.h"
#include "game/ui/audio/KeloAudioSettings.h"
#include "game/ui/audio/ToggleButton.h"
#include "game/ui/views/GroupGUI.h"
#include "game/ui/widgets/TransformFollowerManager.h"
#include "game/ui/widgets/TransformFollowerUI.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace KeloExtension::Animation;
using namespace KeloExtension::GUI;

namespace {

// Adds nothing to BaseTab; it gives the string tab a concrete type that can be registered and
// named in a template.
class LetterTab : public BaseTab<std::string> {};

class LettersGUI : public GroupGUI<std::string> {
public:
    // Logs each Display call in order, so a repeated display shows up as an extra entry.
    std::vector<std::string> displayed;

protected:
    std::vector<std::string> Datas() override { return {"a", "b", "c"}; }
    std::vector<std::string> Titles() override { return {"A", "B_b", "C"}; }
    void Display(const std::string& data) override { displayed.push_back(data); }
    // Index 1 rather than 0, so the first display must be "b" and can't pass merely by falling on
    // the first tab.
    int OpenTabIndex() override { return 1; }
};

class ScreenPartsTest : public ui_test::UiTest {};

TEST_F(ScreenPartsTest, TabGroupSelectsOneTabAtATime) {
    // The tab template refers to this component by its type name, so the name is registered before
    // the template is loaded.
    engine::TypeRegistry::RegisterComponent<LetterTab>("LetterTab");
    BaseGUIExtension::Register<LettersGUI>();
    WriteAsset("Tabs/Letter", R"({"type": "Template", "root": {"name": "Tab", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}, {"type": "LetterTab"}],
        "children": [{"id": "t", "name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}})");
    WriteAsset("GUI/LettersGUI", ui_test::ScreenTemplate("LettersGUI", "", 100));
    auto& controller = *GUIController::Ins();
    LettersGUI* gui = controller.GetGUI<LettersGUI>();
    ASSERT_NE(gui, nullptr);
    // Has to be set before Open, because the tabs are created from it during the first activation.
    gui->tabTemplate = engine::Resources::Load<engine::Template>("Tabs/Letter");
    gui->Open();  // first activation: SetUp creates the tabs, then the open tab is shown
    ASSERT_EQ(gui->tabs.size(), 3u);
    EXPECT_EQ(gui->displayed, (std::vector<std::string>{"b"}));
    // The template leaves titleText unset, so each tab is linked to its Title child by hand once
    // it exists.
    for (auto& tab : gui->tabs)
        tab->titleText = tab->GetTransform().Find("Title")->GetGameObject().GetComponent<engine::Text>();
    // Set again now that there is a text to write to; the underscore becomes a line break.
    gui->tabs[1]->SetTitle("B_b");
    EXPECT_EQ(gui->tabs[1]->titleText->text, "B\nb");
    Frames(1);  // tabs listen to their buttons from their first frame

    gui->tabs[1]->GetGameObject().GetComponent<engine::Button>()->Click();  // already selected
    EXPECT_EQ(gui->displayed.size(), 1u);
    // Moving from tab 1 to tab 2 adds one entry, "c", and must clear the old tab's selected flag
    // as well as set the new one.
    gui->tabs[2]->GetGameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(gui->displayed, (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(gui->tabs[1]->isSelected);
    EXPECT_TRUE(gui->tabs[2]->isSelected);
    EXPECT_EQ(gui->selectedTab.Get(), gui->tabs[2].Get());
}

// One screen element with a fade and a delayed scale: when does the screen's run end?
struct AnimCase {
    // Becomes the gtest case name, so it must be unique and hold only letters and digits.
    const char* name;
    bool scaleMustWait;
    float scaleDelay;
    bool withFade;
    double expectedEnd;  // seconds after the start
};

class GUIAnimTimingTest : public ui_test::UiTest, public ::testing::WithParamInterface<AnimCase> {};

TEST_P(GUIAnimTimingTest, RunEndsWithTheLastAnimationThatIsWaitedFor) {
    const AnimCase& c = GetParam();
    auto& go = engine::GameObject::Create("Screen");
    go.AddComponent<engine::RectTransform>();
    auto* group = go.AddComponent<engine::CanvasGroup>();
    auto& child = engine::GameObject::Create("Child", &go.GetTransform());
    child.AddComponent<engine::RectTransform>();
    auto* scale = child.AddComponent<GraphicScale>();
    // Decides whether the run's end callback waits for this scale; the scale itself plays either
    // way.
    scale->mustWait = c.scaleMustWait;
    scale->delayPlay = c.scaleDelay;
    scale->visibleConfigs.TimeDo = 0.2f;
    if (c.withFade) {
        auto* fade = go.AddComponent<GraphicFade>();
        fade->visibleConfigs.TimeDo = 0.3f;
    }
    // A five-second move that opts out of the screen's control. If it were collected, the count
    // below would be one higher, and waiting for it would push the end far beyond every expected
    // time.
    auto& ignored = engine::GameObject::Create("Free", &go.GetTransform());
    ignored.AddComponent<engine::RectTransform>();
    auto* free = ignored.AddComponent<GraphicMove>();
    free->ControlByGUIAnim = false;
    free->visibleConfigs.TimeDo = 5;
    // Added last, when the animations already exist, since the list is checked straight afterwards
    // without a frame in between.
    auto* anim = go.AddComponent<GUIAnim>();
    anim->animatingInteractable = false;
    ASSERT_EQ(anim->anims.size(), c.withFade ? 2u : 1u);

    // With game time stopped, the run can finish only if it advances on real time, which is also
    // the clock used to measure it.
    engine::Time::SetTimeScale(0);
    // The -1 stays if the callback never runs, and it is too far from every expected end to pass.
    double start = engine::Time::RealTimeD(), end = -1;
    anim->PlayAnim(GraphicState::Visible, [&] { end = engine::Time::RealTimeD() - start; });
    // With nothing to wait for, the expected end is 0 and the group may already be interactable
    // again when PlayAnim returns, so that case is left out.
    if (c.expectedEnd > 0) {
        EXPECT_FALSE(group->interactable);
    }
    EXPECT_EQ(child.GetTransform().LocalScale().x, 0);  // jumped to the hidden state first
    // Longer than the slowest animation under control, 0.3 s delay plus 0.2 s scale, so even a
    // scale that isn't waited for has reached full size by the checks below.
    Seconds(1);
    // The end is noticed on a frame, so the tolerance is slightly more than two frames of 1/60 s.
    EXPECT_NEAR(end, c.expectedEnd, 0.034);
    EXPECT_TRUE(group->interactable);
    EXPECT_NEAR(child.GetTransform().LocalScale().x, 1, 1e-4);
}

// Screens are authored inactive: the first opening activates the root before its children, and
// the children's animations must still be driven (an inactive child's are not).
TEST_F(ScreenPartsTest, AScreenAuthoredInactiveDrivesItsChildrensAnimations) {
    WriteAsset("Popup", R"({"type": "Template", "root": {"name": "Popup", "active": false, "components": [
        {"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "GUIAnim"}],
        "children": [
          {"name": "Panel", "components": [{"type": "RectTransform"},
            {"type": "GraphicScale", "hiddenConfigs": {"TimeDo": 0.2, "Scale": [0.5, 0.5, 1]}}],
           "children": [{"name": "Badge", "components": [{"type": "RectTransform"},
            {"type": "GraphicMove", "visibleConfigs": {"AnchorPosition": [0, 40]}}]}]},
          {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "GraphicScale"}]}]}})");
    engine::GameObject* go = engine::Resources::Instantiate(engine::Resources::Load<engine::Template>("Popup"), nullptr);
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    auto* anim = go->GetComponent<GUIAnim>();
    ASSERT_NE(anim, nullptr);
    // Panel's scale and Badge's nested move are counted. The third animation, on Hidden, is left
    // out because its own object stays inactive after the root is activated.
    EXPECT_EQ(anim->anims.size(), 2u);
    engine::Transform& panel = *go->GetTransform().Find("Panel");
    // The hide takes 0.2 s, so the half second below covers it. Panel must stop at its configured
    // 0.5, and the run must accept a null callback.
    anim->PlayAnim(GraphicState::Hidden, nullptr);
    Seconds(0.5);
    EXPECT_NEAR(panel.LocalScale().x, 0.5f, 1e-4);
}

// The end is the latest finish among the waited animations, with the scale taking its delay plus
// 0.2 s and the fade 0.3 s. A scale delayed by 0.3 s ends at 0.5 and outlasts the fade; unwaited,
// it leaves 0.3 with the fade and 0 without.
INSTANTIATE_TEST_SUITE_P(Cases, GUIAnimTimingTest,
                         ::testing::Values(AnimCase{"ScaleAfterItsDelay", true, 0.2f, false, 0.4},
                                           AnimCase{"FadeOutlastsScale", true, 0, true, 0.3},
                                           AnimCase{"DelayedScaleOutlastsFade", true, 0.3f, true, 0.5},
                                           AnimCase{"UnwaitedScaleAlone", false, 0.3f, false, 0.0},
                                           AnimCase{"UnwaitedScaleLeavesTheFade", false, 0.3f, true, 0.3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using KeloExtension::Audio::AudioMixerGroupType;
using KeloExtension::Audio::AudioToggle;
using KeloExtension::Audio::KeloAudioSettings;
using KeloExtension::Audio::ToggleButton;

TEST_F(ScreenPartsTest, ToggleButtonShowsTheSavedStateAndReportsOnlyClicks) {
    // Saved before the subscription is made, so this write isn't counted in `changes`.
    KeloAudioSettings::SetOn(AudioMixerGroupType::BgMusic, false);
    int changes = 0;
    auto sub = KeloAudioSettings::OnChangeAudioState.Subscribe([&](AudioMixerGroupType) { ++changes; });

    auto& go = engine::GameObject::Create("MusicToggle");
    // Kept inactive while it is assembled, so the components wake only once the label, the looks
    // and the mixer type are in place.
    go.SetActive(false);
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Button>();
    auto* button = go.AddComponent<ToggleButton>();
    auto& labelGo = engine::GameObject::Create("Label", &go.GetTransform());
    labelGo.AddComponent<engine::RectTransform>();
    KeloExtension::Audio::ToggleConfigs look;
    look.TitleText = labelGo.AddComponent<engine::Text>();
    look.ActiveTitle = "ON";
    look.DisableTitle = "OFF";
    button->configs.push_back(look);
    go.AddComponent<AudioToggle>()->mixerType = AudioMixerGroupType::BgMusic;
    std::vector<std::pair<std::string, bool>> reported;
    // The callback is static and captures a local by reference, so it must be cleared before the
    // test ends or a later toggle would write to a dead vector.
    ToggleButton::OnToggleCallback = [&](const std::string& n, bool v) { reported.emplace_back(n, v); };

    go.SetActive(true);
    Frames(1);
    EXPECT_FALSE(button->isActive);
    EXPECT_EQ(look.TitleText->text, "OFF");
    EXPECT_EQ(changes, 0);  // showing it writes nothing

    // One click turns the saved state from off to on, and must produce exactly one change event
    // and one report, carrying the object's name and the new value.
    go.GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(KeloAudioSettings::IsOn(AudioMixerGroupType::BgMusic));
    EXPECT_EQ(look.TitleText->text, "ON");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(reported, (std::vector<std::pair<std::string, bool>>{{"MusicToggle", true}}));
    ToggleButton::OnToggleCallback = nullptr;
}

TEST_F(ScreenPartsTest, FollowerWithoutATargetStaysAtItsFallbackPosition) {
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    auto* manager = canvas.AddComponent<TransformFollowerManager>();
    manager->worldFollowerParent = canvas.GetComponent<engine::RectTransform>();
    auto& go = engine::GameObject::Create("Follower", &canvas.GetTransform());
    auto* rect = go.AddComponent<engine::RectTransform>();
    go.AddComponent<TransformFollowerUI>();
    Frames(2);
    // No target was ever assigned, so after two frames the follower must sit at exactly (100,
    // 100).
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(100, 100));
    // Angles are in degrees, counterclockwise from the positive x axis: straight up gives 90 and
    // straight left gives 180.
    EXPECT_NEAR(TransformFollowerUI::GetRightZAngle({0, 1}), 90, 1e-4);
    EXPECT_NEAR(TransformFollowerUI::GetRightZAngle({-1, 0}), 180, 1e-4);
}

}  // namespace
