// World 1's monster rooms played by the real program, one room per scripted run started in its
// room: the hungry monster fed both meals smashes its door, and the player walks through to the
// next room. Each run must end alive, in the next room, with no error logged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/e2e/ScriptedRun.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Reached(const e2e::ScriptedRun& run, const std::string& room) {
    for (const auto& e : run.Events("reach_room")) {
        for (const auto& p : e.value("params", nlohmann::json::array()))
            if (p.value("name", "") == "room_id" && p.value("value", "") == room) return true;
    }
    return false;
}

int Int(const nlohmann::json& prefs, const std::string& key) {
    return prefs.contains(key) && prefs[key].is_number() ? prefs[key].get<int>() : 0;
}

struct MonsterRun {
    const char* name;
    const char* script;
    const char* room;
    const char* next;               // "" for the end gate
    double seconds;
    std::vector<const char*> saved;  // keys that must be 1 afterwards
};

void PrintTo(const MonsterRun& r, std::ostream* os) {
    *os << r.name;
}

class World1MonsterRoomTest : public ::testing::TestWithParam<MonsterRun> {};

TEST_P(World1MonsterRoomTest, TheScriptPlaysTheRoomThrough) {
    const MonsterRun& r = GetParam();
    e2e::ScriptedRun run;
    ASSERT_EQ(run.Run(std::string("tests/scripts/") + r.script, r.seconds,
                      e2e::ScriptedRun::StartIn(r.room) + " --config ads.unit.app_open="),
              0);

    EXPECT_TRUE(run.Events("player_die").empty()) << "died in " << r.room;
    const std::string log = ReadFile(run.LogPath());
    if (*r.next) {
        EXPECT_TRUE(Reached(run, r.next)) << "did not reach " << r.next;
    } else {
        EXPECT_NE(log.find("end gate: world_1"), std::string::npos);
    }
    nlohmann::json prefs = run.Prefs();
    for (const char* key : r.saved) EXPECT_EQ(Int(prefs, key), 1) << key;
    size_t error = log.find("[error]");
    EXPECT_EQ(error, std::string::npos) << log.substr(error == std::string::npos ? 0 : error, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, World1MonsterRoomTest,
    ::testing::Values(MonsterRun{"FeedsTheHungryMonsterWhichSmashesTheDoor", "world1-room12-hungry-monster.json",
                                 "room_1_12", "room_1_13", 30,
                                 {"consume_by_w1_monster_12_item_food_meat",
                                  "consume_by_w1_monster_12_item_food_fish"}}),
    [](const ::testing::TestParamInfo<MonsterRun>& info) { return std::string(info.param.name); });

}  // namespace
