/*
 * Runs the countdown label, the coin-fly bar and the scaling button in a headless runtime, frame
 * by frame, and checks what they show and when their callbacks fire. The widget tests build their
 * objects in code and compare recorded values or times with the expected ones. The save notice
 * test sets up its own store and runtime instead of the fixture's, because the store has to be
 * failing before the first frame. Preferences, the time scale and the button's name callback are
 * reached through statics, so tests that replace the store or that callback put them back at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/ButtonScale.h"
#include "game/ui/widgets/GetPointBar.h"
#include "game/ui/widgets/Timer.h"
#include "tests/game/ui/UiTestSupport.h"

using namespace KeloExtension::GUI;

namespace {

class WidgetsTest : public ui_test::UiTest {
protected:
    engine::GameObject& Canvas() {
        auto& go = engine::GameObject::Create("Canvas");
        go.AddComponent<engine::RectTransform>();
        go.AddComponent<engine::Canvas>()->referenceResolution = glm::vec2(0);
        return go;
    }
};

TEST_F(WidgetsTest, TimerShowsEachSecondDownToOneAndNeverZero) {
    auto& go = engine::GameObject::Create("Label");
    go.AddComponent<engine::RectTransform>();
    auto* text = go.AddComponent<engine::Text>();
    auto* timer = go.AddComponent<Timer>();
    timer->SetType(TimerType::second);
    std::vector<std::string> shown;
    int finished = 0;
    double finishedAt = 0;
    timer->CountDown(3, [&] {
        ++finished;
        finishedAt = engine::Time::RealTimeD();
    });
    go.SetActive(false);  // hosted elsewhere: a hidden label still counts
    // Game time stands still from here, so the countdown can finish only if it runs on real time.
    engine::Time::SetTimeScale(0);
    double start = engine::Time::RealTimeD();
    // 260 frames of 1/60 s are about 4.3 s, well past the 3 s countdown, so a "0" shown at the end
    // would be caught. The text is read before each frame, which catches the "3" that CountDown
    // writes at once.
    for (int i = 0; i < 260; ++i) {
        if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(finishedAt - start, 3.0, 0.05);

    // 3725 is 1 * 3600 + 2 * 60 + 5, and 125 is 2 * 60 + 5.
    EXPECT_EQ(Timer::GetCountDownFormat(3725, TimerType::hour), "01:02:05");
    EXPECT_EQ(Timer::GetCountDownFormat(125, TimerType::minute), "02:05");
}

TEST_F(WidgetsTest, HeldTimerKeepsItsValueAndResumes) {
    auto& go = engine::GameObject::Create("Label");
    go.AddComponent<engine::RectTransform>();
    auto* text = go.AddComponent<engine::Text>();
    auto* timer = go.AddComponent<Timer>();
    timer->SetType(TimerType::second);
    bool done = false;
    timer->CountDown(5, [&] { done = true; });
    Seconds(0.5);
    // False holds the countdown so that it can go on later. The second already running still ends
    // during the 3 s below, which is why CurrentSecond is 4 while the label says "5"; the "4" is
    // written after ContinueCountDown.
    timer->StopCountDown(false);
    Seconds(3);
    EXPECT_EQ(text->text, "5");  // that tick's wait ended, then held on the shown value
    EXPECT_EQ(timer->CurrentSecond(), 4);
    timer->ContinueCountDown();
    Seconds(0.1);
    EXPECT_EQ(text->text, "4");
    // True ends the countdown for good. About 4 s were left, so the 5 s that follow would have
    // been enough for the callback to run.
    timer->StopCountDown(true);
    Seconds(5);
    EXPECT_FALSE(done);

    bool immediate = false;
    // Cleared first, so the last check shows that a zero countdown writes no text. Its callback
    // runs inside CountDown, before another frame is stepped.
    text->text = "";
    timer->CountDown(0, [&] { immediate = true; });
    EXPECT_TRUE(immediate);
    EXPECT_EQ(text->text, "");
}

TEST_F(WidgetsTest, CoinFlyArrivesInOrderWithGrowingFlightTimes) {
    engine::GameObject& canvas = Canvas();
    auto& counter = engine::GameObject::Create("Counter", &canvas.GetTransform());
    auto* destination = counter.AddComponent<engine::RectTransform>();
    destination->anchoredPosition = {300, 200};
    destination->sizeDelta = {40, 40};
    auto& barGo = engine::GameObject::Create("Bar", &canvas.GetTransform());
    barGo.AddComponent<engine::RectTransform>()->Stretch();
    auto* bar = barGo.AddComponent<KeloExtension::UI::GetPointBar>();
    ASSERT_TRUE(bar->iconTemplate) << "Prefabs/JumpIcon";
    bar->destination = destination;
    bar->icon = engine::ProceduralSprite::Get(engine::SpriteShape::Circle);

    engine::Time::SetTimeScale(0);
    std::vector<double> arrivals;
    int done = 0;
    double doneAt = 0;
    double start = engine::Time::RealTimeD();
    // The first callback runs once for each icon that arrives, the second once after the last of
    // them.
    bar->Get(
        5, {100, 100}, [&] { arrivals.push_back(engine::Time::RealTimeD() - start); },
        [&] {
            ++done;
            doneAt = engine::Time::RealTimeD() - start;
        });
    Seconds(2);
    ASSERT_EQ(arrivals.size(), 5u);
    for (size_t i = 0; i < arrivals.size(); ++i) {
        // Icon i is due at 1.0 + 0.15 * i seconds: 1.0, 1.15, 1.3, 1.45 and 1.6, all within the 2
        // s stepped above. The tolerance is a little over two frames.
        EXPECT_NEAR(arrivals[i], 1.0 + 0.15 * static_cast<double>(i), 0.04) << i;
    }
    EXPECT_EQ(done, 1);
    EXPECT_GE(doneAt, arrivals.back());
    EXPECT_NEAR(doneAt, arrivals.back(), 0.04);
    // Every icon went back to the pool, and the destination's pulse ended at its rest size.
    EXPECT_TRUE(barGo.GetComponentsInChildren<engine::Image>(false).empty());
    EXPECT_NEAR(counter.GetTransform().LocalScale().x, 1, 1e-4);

    int none = 0;
    // With no icons to fly, the finishing callback must still run, once, and the null arrival
    // callback must do no harm.
    bar->Get(0, {0, 0}, nullptr, [&] { ++none; });
    Frames(2);
    EXPECT_EQ(none, 1);
}

TEST_F(WidgetsTest, ButtonShrinksWhileHeldAndNeverPressesWhileNotInteractable) {
    engine::GameObject& canvas = Canvas();
    auto& go = engine::GameObject::Create("Jump", &canvas.GetTransform());
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Image>();
    auto* button = go.AddComponent<ButtonScale>();
    button->transition = engine::Transition::None;
    button->muteClickSound = true;
    int downs = 0, clicks = 0;
    std::vector<std::string> names;
    button->OnPointerDownCallback = [&] { ++downs; };
    auto sub = button->OnClick().Subscribe([&] { ++clicks; });
    ButtonScale::OnClickButtonCallback = [&](const std::string& n) { names.push_back(n); };

    engine::PointerEvent e;
    // The handlers are called directly, in the order down, up, click, so no pointer position or
    // hit test is involved. Eight frames, about 0.13 s, are enough for the scale to reach 0.9 or
    // return to 1.
    button->OnPointerDown(e);
    EXPECT_TRUE(button->isPressed);
    Frames(8);
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 0.9f, 0.001f);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
    EXPECT_FALSE(button->isPressed);
    Frames(8);
    EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.0f, 0.001f);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(names, (std::vector<std::string>{"Jump"}));

    // The own flag is tried first, then set back to true so that in the second pass the parent's
    // canvas group alone blocks the button. The counts must stay at the 1 reached above.
    for (bool byGroup : {false, true}) {
        SCOPED_TRACE(byGroup ? "canvas group" : "own flag");
        if (byGroup) {
            button->interactable = true;
            canvas.AddComponent<engine::CanvasGroup>()->interactable = false;
        } else {
            button->interactable = false;
        }
        button->OnPointerDown(e);
        button->OnPointerClick(e);
        Frames(8);
        EXPECT_FALSE(button->isPressed);
        EXPECT_NEAR(go.GetTransform().LocalScale().x, 1.0f, 0.001f);
        // Sent after the checks, so that isPressed being false comes from the refused press and
        // not from a release.
        button->OnPointerUp(e);
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);

    // Made non-interactable while held: the press is dropped.
    canvas.GetComponent<engine::CanvasGroup>()->interactable = true;
    button->OnPointerDown(e);
    EXPECT_TRUE(button->isPressed);
    // No pointer-up is sent: the button has to notice the change by itself within one frame.
    button->interactable = false;
    Frames(1);
    EXPECT_FALSE(button->isPressed);
    // The callback is static and refers to the local names vector, so it must be cleared before
    // the test returns.
    ButtonScale::OnClickButtonCallback = nullptr;
}

}  // namespace

namespace {

// The shipped notice shows while the store cannot save and goes as soon as it can again.
TEST(SaveNoticeTest, ShowsWhileProgressCannotBeSaved) {
    testing_support::TempDir dir;
    // Without a wait between attempts, the second Flush below can try again at once. The setting
    // is static and is put back to 5 on the last line.
    engine::PrefsStore::SetRetrySeconds(0);
    const std::string folder = dir.File("blocked");
    // A plain file at the folder's path keeps the store from creating its database there. The
    // temporary stream closes at the end of this statement, so the file is on disk before Open
    // runs.
    std::ofstream(folder) << "a file where the save folder should be";
    auto store = engine::PrefsStore::Open(folder + "/prefs.db");
    engine::Prefs::SetStore(store.get());
    engine::Runtime runtime;
    game::RegisterGame(runtime);
    engine::GameObject* notice = engine::Resources::Instantiate("Prefabs/UI/SaveNotice");
    ASSERT_NE(notice, nullptr);
    engine::Transform* pill = notice->GetTransform().Find("Pill");
    ASSERT_NE(pill, nullptr);
    runtime.Frames(1);
    EXPECT_TRUE(pill->GetGameObject().ActiveSelf()) << "shown from the first frame";

    engine::Prefs::SetInt("coin", 5);
    EXPECT_FALSE(engine::Prefs::Flush());
    runtime.Frames(1);
    EXPECT_TRUE(pill->GetGameObject().ActiveSelf());
    std::filesystem::remove(folder);
    EXPECT_TRUE(engine::Prefs::Flush());  // the folder can be made now: saved
    runtime.Frames(1);
    EXPECT_FALSE(pill->GetGameObject().ActiveSelf());
    // Prefs was given a raw pointer to a store that this function owns, so it is detached before
    // the store is destroyed.
    engine::Prefs::SetStore(nullptr);
    engine::PrefsStore::SetRetrySeconds(5);
}

}  // namespace
