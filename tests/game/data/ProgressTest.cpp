/*
 * Exercises saved player progress (coins, checkpoint count, view and settings), the play-time
 * marks sent to analytics, and the manager component that links them to a running world. The first
 * tests call the static accessors, or an EngagementTrack on its own. The later ones put a manager
 * in a stepped world and let simulated time, a raised event or a queued key drive it. Outcomes are
 * read back through the accessors, through subscriptions to the change events and from the
 * analytics events recorded so far, so the order of those events is part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/GameModule.h"
#include "game/app/CheckPointQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/EngagementTrack.h"
#include "game/data/GameDataTestSupport.h"
#include "game/data/RoomDataZ.h"
#include "game/data/WorldDataZ.h"
#include "support/TestWorld.h"

namespace {

using game_test::MakeRecord;

// Analytics events whose name starts with `prefix`, with their first parameter's text.
std::vector<std::string> Logged(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : GameAnalytics::Recorded()) {
        // Searching backwards from position 0 can only match at the very start, so a non-zero
        // result means the name does not begin with the prefix.
        if (e.name.rfind(prefix, 0) != 0) continue;
        // An event with parameters becomes name:value, such as select_view:fps; one without
        // parameters is just its name, which keeps front() off an empty list.
        out.push_back(e.name + (e.params.empty() ? "" : ":" + e.params.front().TextValue()));
    }
    return out;
}

class ProgressTest : public game_test::PrefsTest {};

TEST_F(ProgressTest, FreshInstallDefaults) {
    EXPECT_EQ(DataManagerQv::Coin(), 0);
    EXPECT_EQ(DataManagerQv::CheckPointCount(), 0);
    EXPECT_TRUE(DataManagerQv::IsTPS());
    EXPECT_FALSE(DataManagerQv::IsSelectedView());
    EXPECT_FLOAT_EQ(DataManagerQv::FOVSeting(), 0.5f);
    EXPECT_FLOAT_EQ(DataManagerQv::SensitiveSeting(), 0.5f);
}

TEST_F(ProgressTest, SpendCoinTakesOnlyWhatIsHeld) {
    struct Case {
        int spend;
        bool ok;
        int left;
    };
    // The spends sit just below, at and just above the 50 coins held: 49 leaves 1, 50 leaves 0,
    // and 51 is refused with the balance still 50.
    for (Case c : {Case{49, true, 1}, Case{50, true, 0}, Case{51, false, 50}}) {
        SCOPED_TRACE(c.spend);
        DataManagerQv::SetCoin(50);
        std::vector<int> totals;
        // Subscribing after SetCoin(50) keeps that first announcement out of totals, so the list
        // holds only what SpendCoin raises.
        auto sub = DataManagerQv::OnChangeCoin.Subscribe([&](int total) { totals.push_back(total); });
        EXPECT_EQ(DataManagerQv::SpendCoin(c.spend), c.ok);
        EXPECT_EQ(DataManagerQv::Coin(), c.left);
        // A successful spend announces the new total once; a refused one must announce nothing.
        EXPECT_EQ(totals, c.ok ? std::vector<int>{c.left} : std::vector<int>{});
    }
}

TEST_F(ProgressTest, SettersSaveThenAnnounce) {
    std::vector<std::string> trace;
    auto coin = DataManagerQv::OnChangeCoin.Subscribe([&](int v) {
        // The handler reads the balance back while it is being notified. If the event were raised
        // before the save, the two numbers in the trace would differ.
        trace.push_back("coin " + std::to_string(v) + " saved " + std::to_string(DataManagerQv::Coin()));
    });
    auto got =
        DataManagerQv::OnGetCoin.Subscribe([&](int n) { trace.push_back("fly " + std::to_string(n)); });
    // The comparison yields a bool that to_string prints as 1 or 0, so "fov 1" means the announced
    // value was already the stored one.
    auto fov = DataManagerQv::OnChangeFOV.Subscribe(
        [&](float v) { trace.push_back("fov " + std::to_string(v == DataManagerQv::FOVSeting())); });
    auto sens = DataManagerQv::OnChangeSensitive.Subscribe(
        [&](float v) { trace.push_back("sens " + std::to_string(v == DataManagerQv::SensitiveSeting())); });
    auto view = DataManagerQv::OnChangeView.Subscribe([&](bool tps) {
        trace.push_back(std::string("view ") + (tps == DataManagerQv::IsTPS() ? "saved" : "stale"));
    });

    DataManagerQv::SetCoin(5);
    // The 10 is added to the 5 held, giving 15, while the 3 only reaches OnGetCoin. The total is
    // announced first, hence "coin 15" before "fly 3" in the trace.
    DataManagerQv::GetCoin(10, 3);
    DataManagerQv::SetFOVSeting(0.8f);
    DataManagerQv::SetSensitiveSeting(0.2f);
    DataManagerQv::SetIsTPS(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"coin 5 saved 5", "coin 15 saved 15", "fly 3", "fov 1",
                                               "sens 1", "view saved"}));
    EXPECT_FLOAT_EQ(DataManagerQv::FOVSeting(), 0.8f);
    EXPECT_FLOAT_EQ(DataManagerQv::SensitiveSeting(), 0.2f);
}

TEST_F(ProgressTest, ToggleViewTwiceReturnsAndLogsBothChoices) {
    // A fresh save starts in third person, so the first toggle logs fps and the second tps.
    DataManagerQv::ToggleView();
    EXPECT_FALSE(DataManagerQv::IsTPS());
    DataManagerQv::ToggleView();
    EXPECT_TRUE(DataManagerQv::IsTPS());
    EXPECT_EQ(Logged("select_view"), (std::vector<std::string>{"select_view:fps", "select_view:tps"}));
}

TEST_F(ProgressTest, EngagementMarkIsStrictlyAboveTheMinute) {
    // Marks are in minutes and the time steps in seconds. Exactly 60 s logs nothing; the extra
    // 0.01 s passes mark 1, which is logged and dropped from the list, leaving mark 2.
    EngagementTrack track("tps", {1, 2});
    track.IncreaseTime(60.0f);
    EXPECT_TRUE(Logged("engagement").empty());
    track.IncreaseTime(0.01f);
    EXPECT_EQ(Logged("engagement"), (std::vector<std::string>{"engagement_per_session_tps:1"}));
    EXPECT_EQ(track.engagementTimes, std::vector<int>{2});
}

TEST_F(ProgressTest, EngagementReportsOneMarkPerCallAfterAHugeStep) {
    EngagementTrack track("fps", {1, 2, 3});
    // 1000 s is beyond all three marks (60, 120 and 180 s), yet each call reports at most one.
    // This call logs mark 1, and the zero-length calls after it bring out marks 2 and 3.
    track.IncreaseTime(1000);
    EXPECT_EQ(Logged("engagement"), (std::vector<std::string>{"engagement_per_session_fps:1"}));
    track.IncreaseTime(0);
    track.IncreaseTime(0);
    track.IncreaseTime(0);  // no marks left: time stands still
    EXPECT_EQ(Logged("engagement").size(), 3u);
    EXPECT_FLOAT_EQ(track.timePlay, 1000);
}

// The manager in a headless run (its data lists are absent here; progress does not need them).
class ProgressManagerTest : public game_test::PrefsTest {
protected:
    // The game is registered with the world's runtime before the manager is added, and one step is
    // run so that the manager has had a frame before the test body begins.
    void SetUp() override {
        PrefsTest::SetUp();
        game::RegisterGame(world.runtime);
        manager = engine::GameObject::Create("Managers").AddComponent<DataManagerQv>();
        world.Step(1);
    }
    testing_support::TestWorld world;
    // Non-owning: points at the component that SetUp added, so it is of use only while the world
    // is alive.
    DataManagerQv* manager = nullptr;
};

TEST_F(ProgressManagerTest, OnlyTheCurrentViewsTrackAdvances) {
    // 610 steps of 0.1 s make 61 s, just past the one-minute mark.
    world.Step(61 * 10, 0.1);  // 61 s of game time, third-person
    EXPECT_EQ(Logged("engagement"), (std::vector<std::string>{"engagement_per_session_tps:1"}));
    DataManagerQv::SetIsTPS(false);
    world.Step(30 * 10, 0.1);
    EXPECT_EQ(Logged("engagement").size(), 1u);
    // The 30 s went to the first-person track. The tolerance is two steps of 0.1 s, which leaves
    // room for rounding in the sum.
    EXPECT_NEAR(manager->fpsTrack.timePlay, 30, 0.2);
    DataManagerQv::SetIsTPS(true);
    // The third-person track resumes from its own 61 s, without the 30 s of first person, and
    // another 60 s takes it over the 120 s mark.
    world.Step(60 * 10, 0.1);  // third-person passes 121 s
    EXPECT_EQ(Logged("engagement"),
              (std::vector<std::string>{"engagement_per_session_tps:1", "engagement_per_session_tps:2"}));
}

TEST_F(ProgressManagerTest, ReachingARoomReachesTheLockedRoomsBeforeIt) {
    auto world0 = MakeRecord<WorldDataZ>("world_0");
    for (int i = 0; i < 6; ++i) world0->Datas.push_back(MakeRecord<RoomDataZ>("room_" + std::to_string(i)));
    world0->Datas[1]->Unlock();  // reached earlier: no second event
    WorldDataZ::SetCurrentSource([world0] { return world0; });

    std::shared_ptr<RoomDataZ> reached = world0->Datas[4];
    reached->Reach();  // what the checkpoint does, then it announces the room
    CheckPointQv::OnReachRoom.Raise(reached);

    std::vector<std::string> rooms;
    for (const auto& e : GameAnalytics::Recorded()) {
        if (e.name == "reach_room") rooms.push_back(e.params.front().TextValue());
    }
    // room_4 comes first because Reach logs it before the announcement. The announcement then
    // reaches the earlier rooms in list order, skipping room_1, which was already unlocked, and
    // not logging room_4 again.
    EXPECT_EQ(rooms, (std::vector<std::string>{"room_4", "room_0", "room_2", "room_3"}));
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(world0->Datas[i]->IsUnlocked()) << i;
    // Rooms after the reached one stay locked.
    EXPECT_FALSE(world0->Datas[5]->IsUnlocked());
}

TEST_F(ProgressManagerTest, DeveloperKeyRZeroesCoins) {
    DataManagerQv::SetCoin(70);
    // Stops the test here if there is no input state, since the next line dereferences it.
    ASSERT_NE(engine::Input::State(), nullptr);
    engine::Input::State()->QueueKey(engine::Key::R, true);
    // The key is only queued above; a step has to run before the manager can react to it.
    world.Step(1);
    EXPECT_EQ(DataManagerQv::Coin(), 0);
}

}  // namespace
