/*
 * Takes the session's other screens through their buttons: replay, restart, view choice,
 * completion, starting a world over, room map and play screen. The gameplay manager has no player
 * here, so tests raise the game's static events themselves and read results from DataManagerQv,
 * subscriptions and recorded analytics. Several tests press a button twice to show that a closing
 * screen acts once, and many end by checking that no pause is left held.
 */
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/app/CheckPointQv.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/data/WorldDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/input/UITouchPanelQv.h"
#include "game/ui/screens/CheckPointItemQv.h"
#include "game/ui/screens/CompleteGameGUIQv.h"
#include "game/ui/screens/ContinueGUI.h"
#include "game/ui/screens/FlashGUIQv.h"
#include "game/ui/screens/ListCheckPointItemQv.h"
#include "game/ui/screens/MapGUIQv.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/screens/RestartGameGUIQv.h"
#include "game/ui/screens/RipGUIQv.h"
#include "game/ui/screens/SelectViewGUIQv.h"
#include "game/ui/screens/SkipGUIQv.h"

namespace {

using screens_test::ScreenTest;
using SessionScreensTest = ScreenTest;

// Keeps overwriting `found`, so the newest match wins: after "replay", "skip", "replay" it returns
// the third event. Gives null if the name was never logged. The pointer refers to the recorded
// entry itself, so read it before more events are logged.
const AnalyticsEvent* Last(const std::string& name) {
    const AnalyticsEvent* found = nullptr;
    for (const auto& e : GameAnalytics::Recorded()) {
        if (e.name == name) found = &e;
    }
    return found;
}

TEST_F(SessionScreensTest, ReplayRevivesAtTheLastRoomAndLogsItsThreeParameters) {
    // The event's "Mode" parameter is compared with this world's Description below.
    gameplay->currentWorld = DataManagerQv::Ins()->Worlds->Datas.front();
    int replays = 0;
    auto sub = GameplayManagerQv::OnReplay.Subscribe([&] { ++replays; });
    RipGUIQv* rip = Open<RipGUIQv>();
    ASSERT_NE(rip, nullptr);
    Settle();
    Press(rip->replayButton.Get());
    Press(rip->replayButton.Get());  // a second tap while closing
    Settle();
    EXPECT_FALSE(IsOpen<RipGUIQv>());
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(Pauses(), 0);
    const AnalyticsEvent* e = Last("replay");
    ASSERT_NE(e, nullptr);
    // Has to stop the test on a mismatch, because the lines below index params up to 2.
    ASSERT_EQ(e->params.size(), 3u);
    EXPECT_EQ(e->params[0].name, "room_id");
    EXPECT_EQ(e->params[1].name, "Mode");
    EXPECT_EQ(e->params[1].TextValue(), gameplay->currentWorld->Description);
    EXPECT_EQ(e->params[2].name, "view");
    EXPECT_EQ(e->params[2].TextValue(), "tps");
}

TEST_F(SessionScreensTest, RestartConfirmationWipesProgressAndLogs) {
    // A non-zero balance, so that the 0 expected later proves a wipe.
    DataManagerQv::SetCoin(40);
    RestartGameGUIQv* restart = Open<RestartGameGUIQv>();
    ASSERT_NE(restart, nullptr);
    Settle();
    Press(restart->restartGameButton.Get());
    Press(restart->restartGameButton.Get());
    Settle();
    EXPECT_EQ(DataManagerQv::Coin(), 0);
    // One event for two presses: the second found the restart already done.
    EXPECT_EQ(Count("restart_game"), 1);
    EXPECT_FALSE(IsOpen<RestartGameGUIQv>());
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(SessionScreensTest, ViewChoiceSetsTheViewOnceAndAnnouncesIt) {
    SelectViewGUIQv* choice = Open<SelectViewGUIQv>();
    ASSERT_NE(choice, nullptr);
    std::vector<bool> announced;
    // Collects each announcement rather than just the latest, so the comparison below checks both
    // the value (false is first person) and that it came exactly once.
    engine::Subscription sub = DataManagerQv::OnChangeView.Subscribe([&](bool tps) { announced.push_back(tps); });
    Settle();
    Press(choice->fpsButton.Get());
    Press(choice->tpsButton.Get());  // too late: the choice is made
    Settle();
    EXPECT_FALSE(DataManagerQv::IsTPS());
    EXPECT_EQ(announced, std::vector<bool>{false});  // the player and camera hear of it
    EXPECT_TRUE(DataManagerQv::IsSelectedView());
    EXPECT_EQ(Count("first_select_view"), 1);
    EXPECT_EQ(Last("first_select_view")->params.front().TextValue(), "fps");
    EXPECT_FALSE(IsOpen<SelectViewGUIQv>());
}

TEST_F(SessionScreensTest, CompletionShowsTheTotalTimeAndStartsOver) {
    // 754 s is 12 * 60 + 34, shown as 12:34. It is set before Open because the text is checked
    // before any time passes.
    GameplayManagerQv::SetPlayTime(754);
    DataManagerQv::SetCoin(9);
    CompleteGameGUIQv* done = Open<CompleteGameGUIQv>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->timeText->text, "Total Time: 12:34");
    Settle();
    Press(done->restartButton.Get());
    Settle();
    EXPECT_EQ(DataManagerQv::Coin(), 0);
    EXPECT_FALSE(IsOpen<CompleteGameGUIQv>());
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(SessionScreensTest, StartingAWorldOverKeepsCoinsAndFlashesBeforeTheLoad) {
    std::shared_ptr<WorldDataZ> world = DataManagerQv::Ins()->Worlds->Datas.front();
    ASSERT_GE(world->Datas.size(), 3u);
    // Gives the world progress to lose; the press on restart must lock this room again.
    world->Datas[2]->Unlock();
    DataManagerQv::SetCoin(25);
    ContinueGUI* question = Open<ContinueGUI>();
    ASSERT_NE(question, nullptr);
    // Tells the question which world it is about, so it must come before the restart press.
    question->SetUp(world);
    Settle();
    bool coveredAtClose = false;  // the flash is already on when the question closes
    // Samples the flash at the moment of closing, since by the time the test can look again, after
    // Seconds(2), the flash has ended too.
    question->OnClose([&] {
        FlashGUIQv* f = Screen<FlashGUIQv>();
        coveredAtClose = f && f->IsFlashing();
    });
    Press(question->restartBtn.Get());
    EXPECT_FALSE(world->Datas[2]->IsUnlocked());
    // Starting one world over locks its rooms but leaves the balance, unlike the full restart,
    // which sets it to 0.
    EXPECT_EQ(DataManagerQv::Coin(), 25);
    FlashGUIQv* flash = Screen<FlashGUIQv>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->IsFlashing());
    Seconds(2);
    EXPECT_TRUE(coveredAtClose);
    EXPECT_FALSE(flash->IsFlashing());
    EXPECT_FALSE(IsOpen<ContinueGUI>());
    EXPECT_FALSE(IsOpen<FlashGUIQv>());
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(SessionScreensTest, RoomMapListsEveryRoomWithItsStateAndTeleports) {
    std::vector<std::shared_ptr<RoomDataZ>> rooms = DataManagerQv::Ins()->Worlds->AllRooms();
    ASSERT_GE(rooms.size(), 2u);
    // Only the first room is unlocked, so the list shows one reached row and one locked row to
    // compare.
    rooms[0]->Unlock();
    MapGUIQv* map = Open<MapGUIQv>();
    ASSERT_NE(map, nullptr);
    Settle();
    const auto& items = map->listItem->UsingItems();
    // Rows are matched to rooms by index, so the counts must agree before items[1] is read.
    ASSERT_EQ(items.size(), rooms.size());
    EXPECT_EQ(items[1]->nameText->text, rooms[1]->Name);
    EXPECT_TRUE(items[0]->reachedMark->ActiveSelf());
    EXPECT_FALSE(items[1]->reachedMark->ActiveSelf());
    EXPECT_TRUE(items[1]->lockedMark->ActiveSelf());
    EXPECT_EQ(items[0]->stateText->text, "Reached");
    EXPECT_EQ(items[1]->stateText->text, "Not reached yet");
    // This row's room has not been reached, and its teleport still closes the map and releases the
    // pause.
    Press(items[1]->teleportButton.Get());
    Settle();
    EXPECT_FALSE(IsOpen<MapGUIQv>());
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(SessionScreensTest, PlayScreenControlSetsHintAndHide) {
    DataManagerQv::SetIsSelectedView(true);
    PlayGUIQv* play = Open<PlayGUIQv>();
    ASSERT_NE(play, nullptr);
    Settle();
    EXPECT_TRUE(play->normalGroup->ActiveSelf());
    EXPECT_FALSE(play->flyGroup->ActiveSelf());
    // Raised by hand in place of a character; the screen swaps its control groups within the call.
    CharacterGraphicQv::OnToggleFly.Raise(true);
    EXPECT_TRUE(play->flyGroup->ActiveSelf());
    EXPECT_FALSE(play->normalGroup->ActiveSelf());

    EXPECT_TRUE(play->cameraTutorial->ActiveSelf());
    UITouchPanelQv::OnChangeInput.Raise(glm::vec2(4, 0));
    EXPECT_FALSE(play->cameraTutorial->ActiveSelf());
    play->Close();
    Settle();
    // `play` is still used after this, which relies on the controller reopening the same instance.
    Open<PlayGUIQv>();
    EXPECT_FALSE(play->cameraTutorial->ActiveSelf());  // dismissed for the whole run

    Press(play->toggleAlphaButton.Get());
    // Hiding sets only the group's alpha and leaves the objects active, so the buttons keep
    // working and the same button can bring the screen back.
    EXPECT_FLOAT_EQ(play->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_TRUE(Shown(play->toggleViewButton.Get()));  // invisible, still there
    Press(play->toggleViewButton.Get());
    EXPECT_FALSE(DataManagerQv::IsTPS());
    Press(play->toggleAlphaButton.Get());
    EXPECT_FLOAT_EQ(play->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(SessionScreensTest, PlayScreenOffersASkipAfterRepeatedDeathsInOneRoom) {
    DataManagerQv::SetIsSelectedView(true);
    PlayGUIQv* play = Open<PlayGUIQv>();
    ASSERT_NE(play, nullptr);
    Settle();
    // Checks before each death: with deathsBeforeSkip at 3, the button is hidden ahead of deaths
    // 1, 2 and 3 and shown after the third.
    for (int death = 1; death <= play->deathsBeforeSkip; ++death) {
        EXPECT_FALSE(Shown(play->skipButton.Get())) << death;
        PlayerQv::OnDead.Raise();
    }
    EXPECT_TRUE(Shown(play->skipButton.Get()));
    Press(play->skipButton.Get());
    SkipGUIQv* skip = Screen<SkipGUIQv>();
    ASSERT_TRUE(IsOpen<SkipGUIQv>());
    Settle();
    Press(skip->acceptButton.Get());
    Settle();
    EXPECT_FALSE(Shown(play->skipButton.Get()));  // skipped on: the count starts again

    // Needs the full number of deaths again, as the accepted skip cleared the count.
    for (int death = 1; death <= play->deathsBeforeSkip; ++death) PlayerQv::OnDead.Raise();
    EXPECT_TRUE(Shown(play->skipButton.Get()));
    CheckPointQv::OnReachRoom.Raise(DataManagerQv::Ins()->Worlds->AllRooms().front());
    EXPECT_FALSE(Shown(play->skipButton.Get()));  // a new room starts the count again
}

// Unlike the other play screen tests, this one doesn't mark the view as selected, which leaves the
// state of a first run.
TEST_F(SessionScreensTest, FirstRunGoesStraightToPlayInThirdPerson) {
    Open<PlayGUIQv>();
    Settle();
    EXPECT_FALSE(IsOpen<SelectViewGUIQv>());  // the view button switches later
    EXPECT_TRUE(DataManagerQv::IsTPS());
}

}  // namespace
