/*
 * Exercises the screen controller with small test screens whose templates are written as assets in
 * SetUp. The controller builds a screen from its template on the first request and returns that
 * same instance afterwards; opening and closing then pass through the screen's animation, if it
 * has one, before OnOpened and OnClosed report the end. Pausing pop-ups also share a pause count,
 * which governs the time scale, and a count of open pop-ups. Because the fades take half a second,
 * tests step past them with Seconds before checking the final state.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/ui/BasePauseGUI.h"
#include "game/ui/GUIController.h"
#include "game/ui/anim/GUIAnim.h"
#include "game/util/KeloEManager.h"
#include "tests/game/ui/UiTestSupport.h"

using KeloExtension::KeloEManager;
using namespace KeloExtension::GUI;

namespace {

// Records what the controller and the animation did with it.
template <class Base>
class Recording : public Base {
public:
    // The base step runs first, so a screen is counted only once its own setup has finished.
    void SetUp() override {
        Base::SetUp();
        ++setUps;
    }
    void OnOpened() override { ++opened; }
    // The base version still has to run, or the screen would skip its own work at the end of a
    // close.
    void OnClosed() override {
        Base::OnClosed();
        ++closed;
    }
    int setUps = 0, opened = 0, closed = 0;
};

class PlainTestGUI : public Recording<BaseGUI> {};
// The controller keeps one instance per class, so two distinct classes are needed to have two
// pausing pop-ups open together.
class PauseTestGUI : public Recording<BasePauseGUI> {};
class OtherPauseTestGUI : public Recording<BasePauseGUI> {};
// Neither registered nor given a template, which makes it the case that cannot be created.
class MissingTestGUI : public BaseGUI {};

class GUIControllerTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        BaseGUIExtension::Register<PlainTestGUI>();
        BaseGUIExtension::Register<PauseTestGUI>();
        BaseGUIExtension::Register<OtherPauseTestGUI>();
        // A half-second fade each way, on real time.
        const std::string fade =
            R"(, {"type": "GUIAnim"}, {"type": "GraphicFade", "visibleConfigs": {"TimeDo": 0.5},
                  "hiddenConfigs": {"Alpha": 0, "TimeDo": 0.5}})";
        WriteAsset("GUI/PlainTestGUI", ui_test::ScreenTemplate("PlainTestGUI", fade));
        WriteAsset("GUI/PauseTestGUI", ui_test::ScreenTemplate("PauseTestGUI", fade, 100));
        // This template has no fade, so its open and close finish inside the call. The 100 is the
        // canvas sort order that the drawing-order test expects to find again.
        WriteAsset("GUI/OtherPauseTestGUI", ui_test::ScreenTemplate("OtherPauseTestGUI", "", 100));
    }
    GUIController& Controller() { return *GUIController::Ins(); }
};

TEST_F(GUIControllerTest, CreatesEachScreenOnFirstRequestAndKeepsIt) {
    Controller().showLog = true;
    engine::LogCapture log;
    EXPECT_TRUE(Controller().instantiatedGUIs.empty());

    PlainTestGUI* gui = Controller().Open<PlainTestGUI>();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->GetGameObject().Name(), "PlainTestGUI");
    EXPECT_EQ(gui->GetTransform().Parent(), &Controller().GetTransform());
    EXPECT_TRUE(gui->GetGameObject().ActiveSelf());
    EXPECT_EQ(gui->setUps, 1);  // an inactive template sets up at its first activation
    EXPECT_EQ(log.Count("[GuiController] Instantiated GUI: PlainTestGUI"), 1);

    log.Clear();
    // A second request must return the same pointer without logging another instantiation or
    // running SetUp again.
    EXPECT_EQ(Controller().Open<PlainTestGUI>(), gui);
    EXPECT_EQ(Controller().GetGUI<PlainTestGUI>(), gui);
    EXPECT_FALSE(log.Contains("Instantiated"));
    EXPECT_EQ(gui->setUps, 1);

    // A scene switch keeps the screens: the controller is persistent.
    runtime.NewScene("Next");
    Frames(1);
    EXPECT_EQ(Controller().GetGUI<PlainTestGUI>(), gui);
}

TEST_F(GUIControllerTest, QuietUnlessShowLogButAMissingTemplateIsAlwaysAnError) {
    engine::LogCapture log;
    ASSERT_NE(Controller().GetGUI<PlainTestGUI>(), nullptr);
    EXPECT_FALSE(log.Contains("[GuiController]"));

    EXPECT_EQ(Controller().Open<MissingTestGUI>(), nullptr);
    EXPECT_EQ(Controller().Close<MissingTestGUI>(), nullptr);
    // Two errors are expected, one from Open and one from Close, although showLog was never
    // switched on.
    EXPECT_EQ(log.Count("[GuiController] Cant find MissingTestGUI. Please check path and prefab name to "
                        "instantiate this GUI."),
              2);
    // A failed lookup leaves no null entry behind in the map of created screens.
    EXPECT_EQ(Controller().instantiatedGUIs.count("MissingTestGUI"), 0u);
}

TEST_F(GUIControllerTest, CloseCallbackRunsOnceAtTheStartOfClose) {
    PlainTestGUI* gui = Controller().Open<PlainTestGUI>();
    // 0.6 s is enough for the 0.5 s fade to finish.
    Seconds(0.6);
    ASSERT_EQ(gui->opened, 1);

    int calls = 0;
    bool activeWhenCalled = false;
    gui->OnClose([&] {
        ++calls;
        // Active and not yet counted as closed: together these place the callback before the hide
        // animation has ended.
        activeWhenCalled = gui->GetGameObject().ActiveSelf() && gui->closed == 0;
    });
    Controller().Close<PlainTestGUI>();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(activeWhenCalled);  // before the hide animation
    EXPECT_TRUE(gui->GetGameObject().ActiveSelf());
    Seconds(0.6);
    EXPECT_FALSE(gui->GetGameObject().ActiveSelf());
    EXPECT_EQ(gui->closed, 1);

    Controller().Open<PlainTestGUI>();
    Controller().Close<PlainTestGUI>();
    EXPECT_EQ(calls, 1);  // cleared by the first close
}

TEST_F(GUIControllerTest, PausingPopupsHoldOnePauseEachAndNeverReleaseTwice) {
    KeloEManager& pause = *KeloEManager::Ins();
    auto* a = Controller().Open<PauseTestGUI>();
    Controller().Open<PauseTestGUI>();  // a second open holds no second pause
    // The pause is held per screen and not per call, so opening the same pop-up twice still needs
    // just one release.
    EXPECT_EQ(pause.numPaused, 1);
    auto* b = Controller().Open<OtherPauseTestGUI>();
    EXPECT_EQ(pause.numPaused, 2);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(BasePopupGUI::OpeningCount(), 2);

    Controller().Close<PauseTestGUI>();
    EXPECT_FALSE(a->isPaused);
    EXPECT_EQ(pause.numPaused, 1);  // released as the close begins
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // The first close is still fading out at this point. The second call must not take away the
    // pause that the other pop-up holds.
    Controller().Close<PauseTestGUI>();  // closing twice
    EXPECT_EQ(pause.numPaused, 1);

    Controller().Close<OtherPauseTestGUI>();
    EXPECT_EQ(pause.numPaused, 0);
    EXPECT_FALSE(pause.IsPaused());
    // Time runs again only when the last holder has let go, that is when the count goes from 1 to
    // 0.
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Controller().Close<OtherPauseTestGUI>();
    EXPECT_EQ(pause.numPaused, 0);

    // The animated one finishes its close on real time, and the pop-up count settles at 0.
    Seconds(0.6);
    EXPECT_EQ(a->closed, 1);
    // This screen closes without animation and was closed twice, so its callback may have run more
    // than once. The fading one above must report exactly one end.
    EXPECT_GE(b->closed, 1);
    EXPECT_EQ(BasePopupGUI::OpeningCount(), 0);
    EXPECT_FALSE(BasePopupGUI::HasOpeningPopup());
}

TEST_F(GUIControllerTest, ClosingAPausingPopupThatNeverOpenedChangesNothing) {
    // This pause belongs to someone else. Closing a pop-up that holds none must leave the count at
    // 1 and the open pop-up count at 0, not below.
    KeloEManager::Ins()->Pause();
    Controller().Close<OtherPauseTestGUI>();
    EXPECT_EQ(KeloEManager::Ins()->numPaused, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(BasePopupGUI::OpeningCount(), 0);
}

TEST_F(GUIControllerTest, AnimationsRunOnRealTimeAndSkippingClosesWithinTheCall) {
    auto* gui = Controller().Open<PauseTestGUI>();  // time scale is now 0
    EXPECT_EQ(gui->opened, 0);
    // After 0.3 s the fade is unfinished and after 0.6 s it is done, although the time scale is 0.
    // On scaled time it would never end, and a pausing pop-up would hang half open.
    Seconds(0.3);
    EXPECT_EQ(gui->opened, 0);
    Seconds(0.3);
    EXPECT_EQ(gui->opened, 1);

    // With the close animation skipped, the screen is inactive and its end reported before Close
    // returns, so no time is stepped here.
    gui->anim->skipCloseAnim = true;
    gui->Close();
    EXPECT_FALSE(gui->GetGameObject().ActiveSelf());
    EXPECT_EQ(gui->closed, 1);

    // No controlled animations at all: open and close at once.
    auto* still = Controller().Open<OtherPauseTestGUI>();
    EXPECT_EQ(still->opened, 1);
    still->Close();
    EXPECT_EQ(still->closed, 1);
}

TEST_F(GUIControllerTest, InterruptedShowNeverReportsItsEnd) {
    auto* gui = Controller().Open<PlainTestGUI>();
    // The show is cut off 0.2 s into its 0.5 s. The full second afterwards would be enough for
    // both a leftover show and the hide to end, yet only the close may be reported.
    Seconds(0.2);
    gui->Close();
    Seconds(1);
    EXPECT_EQ(gui->opened, 0);
    EXPECT_EQ(gui->closed, 1);
}

TEST_F(GUIControllerTest, APopupOpenedLaterDrawsAboveTheOpenOnes) {
    auto* first = Controller().Open<PauseTestGUI>();
    auto* second = Controller().Open<OtherPauseTestGUI>();
    // Both templates carry the same sort order, so the difference must come from opening the
    // second while the first is open.
    EXPECT_GT(second->MainCanvas()->sortOrder, first->MainCanvas()->sortOrder);
    second->Close();
    first->Close();
    Seconds(0.6);
    // Alone again: back to the template's order.
    Controller().Open<OtherPauseTestGUI>();
    // The pointer from the first opening is still valid because the controller keeps its screens,
    // and the raised order must not stick to it.
    EXPECT_EQ(second->MainCanvas()->sortOrder, 100);
}

TEST_F(GUIControllerTest, HideAllClosesEveryCreatedScreen) {
    auto* a = Controller().Open<PauseTestGUI>();
    auto* b = Controller().Open<OtherPauseTestGUI>();
    Controller().HideAllGUI();
    Seconds(0.6);
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_FALSE(b->GetGameObject().ActiveSelf());
    // Closing them all together must also give back both pauses.
    EXPECT_EQ(KeloEManager::Ins()->numPaused, 0);
    // The list holds the names of registered screen classes, so it is checked for one registered
    // in SetUp.
    auto names = BaseGUIExtension::AllImplements();
    EXPECT_NE(std::find(names.begin(), names.end(), "PauseTestGUI"), names.end());
}

}  // namespace
