/*
 * Tests lookups over worlds and their rooms, and what reaching a room does. The lookups are mostly
 * about fall-backs: an index out of range, an unknown room or a missing current world gives the
 * first room or world. The last test listens to analytics while a room is reached, to check both
 * the event's contents and its place before the unlock.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/WorldDataZ.h"

using game_test::MakeRecord;

namespace {

// Room IDs are built from the world's ID, as in w1_room2, so a room ID names its world uniquely in
// the list tests.
std::shared_ptr<WorldDataZ> MakeWorld(const std::string& id, int rooms) {
    auto world = MakeRecord<WorldDataZ>(id);
    for (int i = 0; i < rooms; ++i)
        world->Datas.push_back(MakeRecord<RoomDataZ>(id + "_room" + std::to_string(i)));
    return world;
}

class WorldDataTest : public game_test::PrefsTest {};

TEST_F(WorldDataTest, LastUnlockedRoomScansFromTheEndAndFallsBackToRoomZero) {
    auto world = MakeWorld("w", 5);
    auto& rooms = world->Datas;

    // Index 0 is returned both when no room is unlocked and when only room 0 is, so the result
    // alone does not tell the two apart.
    EXPECT_EQ(world->GetLastUnlockedRoomIndex(), 0);
    EXPECT_EQ(world->GetLastUnlockedRoom(), rooms[0]);

    rooms[0]->Unlock();
    EXPECT_EQ(world->GetLastUnlockedRoomIndex(), 0);
    EXPECT_EQ(world->GetLastUnlockedRoom(), rooms[0]);

    rooms[1]->Unlock();
    rooms[3]->Unlock();  // room 2 skipped
    // Coming from the end, room 4 is locked and room 3 is the first hit; the gap at room 2 has no
    // effect.
    EXPECT_EQ(world->GetLastUnlockedRoomIndex(), 3);
    EXPECT_EQ(world->GetLastUnlockedRoom(), rooms[3]);

    rooms[4]->DefaultUnlocked = true;  // unlocked with nothing saved
    EXPECT_EQ(world->GetLastUnlockedRoom(), rooms[4]);
}

TEST_F(WorldDataTest, StagesOutsideTheListGiveRoomZero) {
    auto world = MakeWorld("w", 3);
    // With three rooms, 3 is the first index past the end and -1 the first before the start.
    for (int index : {-1, 3, 100, -100}) EXPECT_EQ(world->GetStage(index), world->Datas[0]) << index;
    EXPECT_EQ(world->GetStage(2), world->Datas[2]);
    // With no rooms there is nothing to fall back to, so the result is null.
    EXPECT_EQ(MakeWorld("empty", 0)->GetStage(0), nullptr);
}

TEST_F(WorldDataTest, WorldListLookupsFallBackToTheStartWorld) {
    ListWorldDataZ list;
    auto w0 = MakeWorld("w0", 2), w1 = MakeWorld("w1", 3);
    list.Datas = {w0, w1};

    EXPECT_EQ(list.WorldStart(), w0);
    EXPECT_EQ(list.FirstLand(), w0->Datas[0]);
    EXPECT_EQ(list.FindWorld("w1_room2"), w1);
    EXPECT_EQ(list.FindWorld("nowhere"), w0);
    EXPECT_EQ(list.AllRooms().size(), 5u);
    // Rooms are joined in world order: w0 fills indexes 0 and 1, so index 2 is the first room of
    // w1.
    EXPECT_EQ(list.AllRooms()[2], w1->Datas[0]);

    // No world is unlocked yet, so the first one stands in.
    EXPECT_EQ(list.GetLastUnlockedWorld(), w0);
    w1->SetIsUnlocked(true);
    EXPECT_EQ(list.GetLastUnlockedWorld(), w1);

    // Without a current world the answers come from world 0; with one, from it.
    w1->Datas[2]->Unlock();
    EXPECT_EQ(list.GetLastUnlockedRoom(), w0->Datas[0]);
    EXPECT_EQ(list.PlayingWorld(), w0);
    // Must come after the checks without a current world. From here on w1 answers, and its room 2,
    // unlocked above, shows up.
    WorldDataZ::SetCurrentSource([w1] { return w1; });
    EXPECT_EQ(list.GetLastUnlockedRoom(), w1->Datas[2]);
    EXPECT_EQ(list.GetLastUnlockedStageIndex(), 2);
    EXPECT_EQ(list.PlayingWorld(), w1);

    EXPECT_FALSE(ListWorldDataZ::IsSelectedWorld());
    ListWorldDataZ::SetSelectedWorldID("w1");
    EXPECT_TRUE(ListWorldDataZ::IsSelectedWorld());
}

TEST_F(WorldDataTest, ReachingARoomLogsItWithTheCurrentWorldAndViewThenUnlocksIt) {
    auto world = MakeWorld("w", 2);
    world->Description = "Jungle";
    WorldDataZ::SetCurrentSource([world] { return world; });
    // A stored 0 selects first person, which the event must report as "fps".
    engine::Prefs::SetInt("is_tps", 0);

    std::vector<AnalyticsEvent> sent;
    // Starts as true so that the check below also fails if the sink never runs.
    bool unlockedWhenLogged = true;
    GameAnalytics::SetSink([&](const AnalyticsEvent& e) {
        sent.push_back(e);
        // Read inside the sink, this catches the room's state at the moment of logging, before
        // Reach has returned.
        unlockedWhenLogged = world->Datas[1]->IsUnlocked();
    });
    world->Datas[1]->Reach();
    // The sink refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    GameAnalytics::SetSink(nullptr);

    ASSERT_EQ(sent.size(), 1u);
    const AnalyticsEvent& e = sent[0];
    EXPECT_EQ(e.name, "reach_room");
    ASSERT_EQ(e.params.size(), 3u);
    EXPECT_EQ(e.params[0].name, "room_id");
    EXPECT_EQ(e.params[0].TextValue(), "w_room1");
    EXPECT_EQ(e.params[1].name, "Mode");
    // Mode carries the current world's Description, not its ID.
    EXPECT_EQ(e.params[1].TextValue(), "Jungle");
    EXPECT_EQ(e.params[2].name, "view");
    EXPECT_EQ(e.params[2].TextValue(), "fps");
    EXPECT_FALSE(unlockedWhenLogged);
    EXPECT_TRUE(world->Datas[1]->IsUnlocked());
}

}  // namespace
