/*
 * Draws the real screen templates into an offscreen window, reads the picture back and counts
 * pixels of an expected colour inside named elements. A test starts the renderer, loads the data,
 * opens a screen, lets its animation run, then calls Capture and after that Count, because Count
 * works on the pixels the last Capture stored. The picture is the finished frame, so whatever
 * covers an element is counted as part of it, and one screen is closed before the next is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManagerQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/screens/CheckPointGUIQv.h"
#include "game/ui/screens/CompleteGameGUIQv.h"
#include "game/ui/screens/ContinueGUI.h"
#include "game/ui/screens/LoseGUIQv.h"
#include "game/ui/screens/MapGUIQv.h"
#include "game/ui/screens/RestartGameGUIQv.h"
#include "game/ui/screens/RipGUIQv.h"
#include "game/ui/screens/SelectViewGUIQv.h"
#include "game/ui/screens/SkipGUIQv.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/screens/ReviveGUIQv.h"
#include "tests/game/ui/UiTestSupport.h"
#include "support/DriverLeaksIgnored.h"
#include "support/Offscreen.h"

namespace {

using testing_support::DriverLeaksIgnored;

// Renders the shipped screen templates offscreen (skipped without a GLES context) and checks
// that their key parts draw in the kit's colours; each picture is left in the temp folder.
class ScreenLookTest : public ui_test::UiTest {
protected:
    // GTEST_SKIP leaves just the function it stands in, so a missing context is reported as false
    // and the test body does the skipping. The asset root is set only once a window exists.
    bool StartRenderer() {
        renderer = runtime.Get<engine::Renderer>();
        std::string error;
        window = testing_support::OpenOffscreen(*renderer, 960, 540, error);
        if (!window) return false;
        runtime.GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        return true;
    }
    // The data lists the screens read (skins, rooms), loaded.
    bool LoadData() {
        engine::GameObject::Create("Data").AddComponent<DataManagerQv>();
        // Loading goes on while frames run, so frames are pumped until the lists are in, 300 at
        // most; a load that never ends gives false instead of a hang.
        for (int i = 0; i < 300 && !DataManagerQv::Ins()->IsLoaded(); ++i) Frames(1);
        return DataManagerQv::Ins()->IsLoaded();
    }
    // Counts pixels near `colour` inside an element's screen rectangle.
    int Count(engine::GameObject& root, const char* child, glm::ivec3 colour, int tolerance = 10) {
        // A missing child is reported by its path and counts as 0 pixels, so the caller's minimum
        // fails too instead of a null pointer being followed.
        engine::Transform* t = root.GetTransform().Find(child);
        EXPECT_NE(t, nullptr) << child;
        if (!t) return 0;
        glm::vec4 b = t->GetGameObject().GetComponent<engine::RectTransform>()->ScreenBounds();
        int n = 0;
        // Bounds hold left, bottom, width and height with y going up, while the pixel rows go down
        // from the top. In a 540-high picture an element with bottom 100 and height 50 covers rows
        // 390 to 439. Both loops are cut to the picture, so an element partly outside cannot index
        // past px.
        for (int y = std::max(0, h - static_cast<int>(b.y + b.w)); y < std::min(h, h - static_cast<int>(b.y));
             ++y) {
            for (int x = std::max(0, static_cast<int>(b.x)); x < std::min(w, static_cast<int>(b.x + b.z));
                 ++x) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                // All three channels must be within the tolerance. The default of 10 keeps the
                // light panel apart from pure white, whose red differs by 11 (255 against 244); a
                // tolerance of 60 on white takes any channel from 195 up.
                n += std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
                     std::abs(p[2] - colour.b) <= tolerance;
            }
        }
        return n;
    }
    void Capture(const std::string& name) {
        ASSERT_TRUE(renderer->Backend().ReadPixels(px, w, h));
        auto path = std::filesystem::temp_directory_path() / ("parkour-screen-" + name + ".png");
        EXPECT_TRUE(renderer->WriteScreenshot(path.string()));
    }

    std::unique_ptr<engine::RenderWindow> window;
    engine::Renderer* renderer = nullptr;
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    const glm::ivec3 white{255, 255, 255}, gold{0xFF, 0xB0, 0x20}, light{0xF4, 0xF6, 0xFB},
        dark{0x1F, 0x2A, 0x44}, blue{0x3A, 0x7B, 0xD5}, green{0x3C, 0xC4, 0x5A},
        red{0xE8, 0x45, 0x3C};
};

TEST_F(ScreenLookTest, SessionScreensDrawTheirPartsInTheKitColours) {
    [[maybe_unused]] DriverLeaksIgnored ignore;
    if (!StartRenderer()) GTEST_SKIP() << "no GLES context here";
    ASSERT_TRUE(LoadData());
    // With no view chosen yet, the play screen would open the view choice on top of itself and
    // cover the parts counted here.
    DataManagerQv::SetIsSelectedView(true);
    auto* gui = KeloExtension::GUI::GUIController::Ins();

    PlayGUIQv* play = gui->Open<PlayGUIQv>();
    ASSERT_NE(play, nullptr);
    Seconds(0.5);
    Capture("play");
    engine::GameObject& p = play->GetGameObject();
    EXPECT_GT(Count(p, "TopLeft/Shop", gold), 2000);
    EXPECT_GT(Count(p, "TopLeft/Shop/Icon", white, 40), 100);
    EXPECT_GT(Count(p, "TopRight/View", blue), 2000);
    EXPECT_GT(Count(p, "CameraHint/Label", white, 60), 100);
    gui->Close<PlayGUIQv>();

    CheckPointGUIQv* cp = gui->Open<CheckPointGUIQv>();
    ASSERT_NE(cp, nullptr);
    Seconds(0.8);
    Capture("checkpoint");
    engine::GameObject& c = cp->GetGameObject();
    EXPECT_GT(Count(c, "Panel", light), 20000);
    EXPECT_GT(Count(c, "Panel/Header/Title", white, 40), 200);
    EXPECT_GT(Count(c, "Panel/Coins/Value", white, 60), 50);
    ASSERT_NE(cp->nextSkin, nullptr);  // the shipped skins start locked
    // Opening the screen has already added one step, so the bar has some gold to count even for a
    // skin without earlier progress.
    EXPECT_GT(Count(c, "Panel/SkinGroup/Progress/Fill", gold), 300);
    EXPECT_GT(Count(c, "Panel/Continue", green), 8000);
    cp->Next();
    Seconds(0.5);

    ReviveGUIQv* revive = gui->Open<ReviveGUIQv>();
    ASSERT_NE(revive, nullptr);
    Seconds(0.5);
    Capture("revive");
    engine::GameObject& r = revive->GetGameObject();
    EXPECT_GT(Count(r, "Panel/Countdown/Ring", gold), 3000);  // the ring, most of it still left
    EXPECT_GT(Count(r, "Panel/Accept", gold), 8000);
    EXPECT_GT(Count(r, "Panel/NoThanks", blue), 8000);
    EXPECT_GT(Count(r, "Panel/Countdown/Inner/Icon", glm::ivec3(0xE8, 0x45, 0x3C)), 300);
}

// Every other pop-up of the session: its panel, its header title and each of its buttons draw in
// the kit's colours (a template that lost a sprite, a colour or a child shows up here).
TEST_F(ScreenLookTest, EveryPopUpDrawsItsPanelTitleAndButtons) {
    [[maybe_unused]] DriverLeaksIgnored ignore;
    if (!StartRenderer()) GTEST_SKIP() << "no GLES context here";
    ASSERT_TRUE(LoadData());
    auto* gui = KeloExtension::GUI::GUIController::Ins();

    struct Button {
        const char* path;
        glm::ivec3 colour;
    };
    struct Case {
        const char* name;
        std::function<KeloExtension::GUI::BaseGUI*()> open;
        std::vector<Button> buttons;
    };
    // The lambdas hold gui by reference and open nothing until the loop calls them, so one screen
    // is up at a time. The map has no buttons listed, which leaves its panel and title as the
    // checks.
    const Case cases[] = {
        {"skip", [&] { return gui->Open<SkipGUIQv>(); }, {{"Panel/Accept", gold}, {"Panel/NoThanks", blue}}},
        {"restart", [&] { return gui->Open<RestartGameGUIQv>(); },
         {{"Panel/Restart", red}, {"Panel/Cancel", blue}}},  // red: it wipes progress
        {"continue", [&] { return gui->Open<ContinueGUI>(); },
         {{"Panel/Continue", green}, {"Panel/StartOver", blue}}},
        {"complete", [&] { return gui->Open<CompleteGameGUIQv>(); }, {{"Panel/Restart", green}}},
        {"lose", [&] { return gui->Open<LoseGUIQv>(); }, {{"Panel/Ok", green}}},
        {"select-view", [&] { return gui->Open<SelectViewGUIQv>(); }, {{"Panel/Fps", green}, {"Panel/Tps", blue}}},
        {"rip", [&] { return gui->Open<RipGUIQv>(); }, {{"Panel/Replay", green}}},
        {"map", [&] { return gui->Open<MapGUIQv>(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeloExtension::GUI::BaseGUI* screen = c.open();
        ASSERT_NE(screen, nullptr);
        Seconds(0.6);
        Capture(c.name);
        engine::GameObject& root = screen->GetGameObject();
        EXPECT_GT(Count(root, "Panel", light), 20000);
        EXPECT_GT(Count(root, "Panel/Header/Title", white, 40), 200);
        for (const Button& b : c.buttons) EXPECT_GT(Count(root, b.path, b.colour), 5000) << b.path;
        screen->Close();
        // The hide animation has to end here, or the old panel, in the same light colour, could
        // still be in the next picture and pass for the new one.
        Seconds(0.6);
    }
}

}  // namespace
