// World 2's guard rooms played by the real program, one room per scripted run (started in its
// room), the stick held forward: the yard crossed past its patrolling guard, the sleeping guard
// woken by its face-view scene and outrun, the bomber's lane (it runs and blows up behind the
// player), the alarm plate that sets its guard after the player. Nobody catches the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/e2e/ScriptedRun.h"

namespace {

struct GuardRun {
    const char* name;
    const char* script;
    const char* room;
    const char* next;  // "" for the end gate
    std::vector<const char*> lines;  // what the room's enemies logged on the way
};

void PrintTo(const GuardRun& r, std::ostream* os) {
    *os << r.name;
}

class World2GuardRoomTest : public ::testing::TestWithParam<GuardRun> {};

TEST_P(World2GuardRoomTest, TheScriptGetsThroughUncaught) {
    const GuardRun& r = GetParam();
    e2e::ScriptedRun run;
    ASSERT_EQ(run.Run(std::string("tests/scripts/") + r.script, 28,
                      e2e::ScriptedRun::StartIn(r.room) + " --config ads.unit.app_open="),
              0);

    EXPECT_TRUE(run.Events("player_die").empty()) << "caught in " << r.room;
    const std::string log = run.Log();
    if (*r.next) {
        EXPECT_TRUE(run.Reached(r.next)) << "did not reach " << r.next;
    } else {
        EXPECT_NE(log.find("end gate: world_2"), std::string::npos);
    }
    for (const char* line : r.lines) EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("exploded on the player"), std::string::npos);
    size_t error = log.find("[error]");
    EXPECT_EQ(error, std::string::npos) << log.substr(error == std::string::npos ? 0 : error, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, World2GuardRoomTest,
    ::testing::Values(
        GuardRun{"CrossesTheYard", "world2-room0-yard.json", "room_2_0", "room_2_1", {}},
        GuardRun{"WakesTheSleepingGuardAndOutrunsIt", "world2-room1-face-window.json", "room_2_1", "room_2_2",
                 {"guard 'guard1': awake", "guard 'guard1': after the player"}},
        GuardRun{"OutrunsTheBomber", "world2-room2-bomber-lane.json", "room_2_2", "room_2_3",
                 {"bomber 'bomber': exploded"}},
        GuardRun{"BeatsTheAlarm", "world2-room3-alarm-plate.json", "room_2_3", "",
                 {"guard 'guard3': alarmed for 10 s", "guard 'guard3': after the player"}}),
    [](const ::testing::TestParamInfo<GuardRun>& info) { return std::string(info.param.name); });

}  // namespace
