// World 1's mechanics played by the real program, one room per scripted run: each run starts in
// its room (the start_room setting), taps through the start screens and plays the room's
// mechanic to the next room's checkpoint, or for the last room to the end gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/e2e/ScriptedRun.h"

namespace {

struct RoomRun {
    const char* name;
    const char* script;  // in tests/scripts/
    const char* room;    // the room it starts in
    const char* next;    // the room it must reach ("" for the end gate)
    double seconds = 16;
};

void PrintTo(const RoomRun& r, std::ostream* os) {
    *os << r.name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Reached(const e2e::ScriptedRun& run) {
    std::vector<std::string> rooms;
    for (const auto& e : run.Events("reach_room")) {
        for (const auto& p : e.value("params", nlohmann::json::array()))
            if (p.value("name", "") == "room_id") rooms.push_back(p.value("value", ""));
    }
    return rooms;
}

class World1RoomTest : public ::testing::TestWithParam<RoomRun> {};

TEST_P(World1RoomTest, TheScriptPlaysTheRoomsMechanicThrough) {
    const RoomRun& r = GetParam();
    e2e::ScriptedRun run;
    // No app-open house ad over the home screen: these runs are about the rooms.
    ASSERT_EQ(run.Run(std::string("tests/scripts/") + r.script, r.seconds,
                      e2e::ScriptedRun::StartIn(r.room) + " --config ads.unit.app_open="),
              0);

    EXPECT_TRUE(run.Events("player_die").empty()) << "died in " << r.room;
    std::vector<std::string> reached = Reached(run);
    const std::string log = ReadFile(run.LogPath());
    if (*r.next) {
        EXPECT_NE(std::find(reached.begin(), reached.end(), r.next), reached.end())
            << testing::PrintToString(reached);
    } else {
        EXPECT_NE(log.find("end gate: world_1"), std::string::npos);
    }
    size_t error = log.find("[error]");
    EXPECT_EQ(error, std::string::npos) << log.substr(error == std::string::npos ? 0 : error, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, World1RoomTest,
    ::testing::Values(
        RoomRun{"RidesThePlatformOverTheGap", "world1-room0-platform.json", "room_1_0", "room_1_1"},
        RoomRun{"LowersTheDrawbridgeAndCrosses", "world1-room1-drawbridge.json", "room_1_1", "room_1_2"},
        RoomRun{"ClimbsBothLedges", "world1-room2-ledges.json", "room_1_2", "room_1_3"},
        RoomRun{"ClimbsTheLadderToTheTop", "world1-room3-ladder.json", "room_1_3", "room_1_4"},
        RoomRun{"RidesTheLiftUp", "world1-room4-lift.json", "room_1_4", "room_1_5"},
        RoomRun{"SwimsAcrossTheCurrentAndJumpsOut", "world1-room5-swim.json", "room_1_5", "room_1_6"},
        RoomRun{"SailsTheRaftToTheHighBank", "world1-room6-raft.json", "room_1_6", "room_1_7"},
        RoomRun{"FliesTheBirdToTheNextRoom", "world1-room7-bird.json", "room_1_7", "room_1_8"},
        // The button runs the bridge out (a wait for it), then past the saw cart and the crusher.
        RoomRun{"OpensTheWayAndRunsPastTheSawAndTheCrusher", "world1-room17-finale.json", "room_1_17", "", 19}),
    [](const ::testing::TestParamInfo<RoomRun>& info) { return std::string(info.param.name); });

}  // namespace
