/*
 * Sends Escape through the runtime's input queue to the real screens and checks which of them stay
 * open. Opening the settings screen and quitting the application go through static hooks, which
 * the fixture replaces with counters so that a test can see them happen without leaving the
 * program. A table covers the screens one by one, each from an empty start; the other tests cover
 * a stack of pop-ups and the quit question. Each press is followed by Settle, so checks see the
 * state after the closing animations.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/data/ListWorldDataZ.h"
#include "game/app/HomeGUI.h"
#include "game/app/LoadSaveGameGUI.h"
#include "game/ui/QuitGameGUI.h"
#include "game/ui/screens/CheckPointGUIQv.h"
#include "game/ui/screens/CompleteGameGUIQv.h"
#include "game/ui/screens/ContinueGUI.h"
#include "game/ui/screens/LoseGUIQv.h"
#include "game/ui/screens/MapGUIQv.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/screens/RestartGameGUIQv.h"
#include "game/ui/screens/ReviveGUIQv.h"
#include "game/ui/screens/RipGUIQv.h"
#include "game/ui/screens/SelectViewGUIQv.h"
#include "game/ui/screens/SkipGUIQv.h"

namespace {

using KeloExtension::GUI::QuitGameGUI;

// The phone's back button (Escape on desktop) over the real screen templates: what each screen
// does with it, alone and stacked.
class BackButtonTest : public screens_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Needs at least one world in the data, since front() on an empty list is undefined.
        gameplay->currentWorld = DataManagerQv::Ins()->Worlds->Datas.front();
        DataManagerQv::SetIsSelectedView(true);
        PlayGUIQv::OpenSettingScreen = [this] { ++settingsOpened; };
        QuitGameGUI::QuitApplication = [this] { ++quits; };
    }
    // The hooks are static and capture this fixture, so they are replaced before it is destroyed.
    // Quitting gets a function that ends the application again, while the settings hook is left
    // empty.
    void TearDown() override {
        PlayGUIQv::OpenSettingScreen = nullptr;
        QuitGameGUI::QuitApplication = [] { engine::Application::Quit(); };
        ScreenTest::TearDown();
    }
    // One press and release of Escape, then the screens' animations finish.
    void Back() {
        auto* input = runtime->Get<engine::InputState>();
        // Press and release are a frame apart, so the screens get a frame in which the key is
        // down.
        input->QueueKey(engine::Key::Escape, true);
        Frames(1);
        input->QueueKey(engine::Key::Escape, false);
        Settle();
    }
    // The open screens, by name.
    std::vector<std::string> OpenScreens() {
        std::vector<std::string> out;
        // Closed screens can stay in this list as inactive objects, so being listed is not enough
        // to count as open. The names come in the list's own order; the table test sorts them
        // before comparing.
        for (auto& [name, gui] : KeloExtension::GUI::GUIController::Ins()->instantiatedGUIs) {
            if (gui && gui->GetGameObject().ActiveSelf()) out.push_back(name);
        }
        return out;
    }

    int settingsOpened = 0;
    // Not reset between the table's cases, so an unwanted quit fails its own case and those after
    // it.
    int quits = 0;
};

using Names = std::vector<std::string>;

TEST_F(BackButtonTest, EachScreenKindAnswersTheBackButton) {
    // openAfter holds the screens left after one press of back, and settings the number of times
    // the pause screen was asked for. Rows that leave settings out expect 0.
    struct Case {
        const char* name;
        std::function<void()> open;
        Names openAfter;  // sorted
        int settings = 0;
    } cases[] = {
        {"play: the pause screen opens", [this] { Open<PlayGUIQv>(); }, {"PlayGUIQv"}, 1},
        {"home: asks before quitting", [this] { Open<HomeGUI>(); }, {"HomeGUI", "QuitGameGUI"}},
        {"save screen over home: back to home, nothing starts",
         [this] {
             // Home has to finish opening before its start button is pressed; the save screen then
             // lies over it, and one press of back must remove just that one.
             Open<HomeGUI>();
             Settle();
             Press(Screen<HomeGUI>()->startGame.Get());
         },
         {"HomeGUI"}},
        {"revive offer: refused, the replay screen follows", [this] { Open<ReviveGUIQv>(); },
         {"RipGUIQv"}},
        {"skip offer: refused, play goes on", [this] { Open<SkipGUIQv>(); }, {}},
        {"checkpoint: continues", [this] { Open<CheckPointGUIQv>(); }, {}},
        {"room map: closes", [this] { Open<MapGUIQv>(); }, {}},
        {"restart question: cancelled", [this] { Open<RestartGameGUIQv>(); }, {}},
        {"continue question: closed", [this] { Open<ContinueGUI>(); }, {}},
        {"lose screen: closed", [this] { Open<LoseGUIQv>(); }, {}},
        {"replay screen: a choice that must be made", [this] { Open<RipGUIQv>(); },
         {"RipGUIQv"}},
        {"game complete: a choice that must be made", [this] { Open<CompleteGameGUIQv>(); },
         {"CompleteGameGUIQv"}},
        {"view choice over play: stays, no pause screen",
         [this] {
             Open<PlayGUIQv>();
             Open<SelectViewGUIQv>();
         },
         {"PlayGUIQv", "SelectViewGUIQv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing everything and letting it settle keeps one case's screens out of the next case's
        // result. The view flag and the settings counter are set again for the same reason.
        KeloExtension::GUI::GUIController::Ins()->HideAllGUI();
        Settle();
        DataManagerQv::SetIsSelectedView(true);
        settingsOpened = 0;
        c.open();
        Settle();
        Back();
        Names open = OpenScreens();
        std::sort(open.begin(), open.end());
        EXPECT_EQ(open, c.openAfter);
        EXPECT_EQ(settingsOpened, c.settings);
        EXPECT_EQ(quits, 0);
    }
    KeloExtension::GUI::GUIController::Ins()->HideAllGUI();
    Settle();
    // Screens that paused the game must have released it by now, however they were closed.
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(BackButtonTest, NestedPopUpsCloseTopFirstThenPlayPauses) {
    Open<PlayGUIQv>();
    Open<MapGUIQv>();
    Settle();
    Open<RestartGameGUIQv>();  // over the map
    Settle();
    // Three screens are stacked here: play, map, question. Each press of back takes one off the
    // top, and the third reaches play, which asks for the pause screen instead of closing.
    Back();
    EXPECT_FALSE(IsOpen<RestartGameGUIQv>());
    EXPECT_TRUE(IsOpen<MapGUIQv>());
    EXPECT_EQ(settingsOpened, 0);
    Back();
    EXPECT_FALSE(IsOpen<MapGUIQv>());
    EXPECT_EQ(settingsOpened, 0);
    // Play is still open here, so with both pop-ups gone the pause count must be back at zero.
    EXPECT_EQ(Pauses(), 0);
    Back();
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(BackButtonTest, HomeQuitsOnlyWhenTheQuestionIsAnsweredYes) {
    Open<HomeGUI>();
    Settle();
    Back();
    ASSERT_TRUE(IsOpen<QuitGameGUI>());
    Back();  // back again: keep playing
    EXPECT_FALSE(IsOpen<QuitGameGUI>());
    EXPECT_TRUE(IsOpen<HomeGUI>());
    EXPECT_EQ(quits, 0);
    Back();
    Press(Screen<QuitGameGUI>()->quitButton.Get());
    Press(Screen<QuitGameGUI>()->quitButton.Get());  // a second tap while it closes
    Settle();
    // Two presses must give one quit, so the second may not run the hook again.
    EXPECT_EQ(quits, 1);
}

}  // namespace
