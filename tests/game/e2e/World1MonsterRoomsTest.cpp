// World 1's monster rooms played by the real program, one room per scripted run started in its
// room: the hungry monster fed both meals smashes its door, the ice bear walks to the bowl the
// player filled and frees the pass, the pool is swum ahead of its monster, the monkey's bridge
// is crossed, the boss is shot down with the rocket launcher and the goo boss's causeway run. Each run must end alive, in the next room, with no error logged.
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
    std::vector<const char*> saved;   // keys that must be 1 afterwards
    std::vector<const char*> usedUp;  // items whose count must be back at 0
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
    for (const char* item : r.usedUp) EXPECT_EQ(Int(prefs, std::string("item_quantity_") + item), 0) << item;
    size_t error = log.find("[error]");
    EXPECT_EQ(error, std::string::npos) << log.substr(error == std::string::npos ? 0 : error, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, World1MonsterRoomTest,
    ::testing::Values(MonsterRun{"FeedsTheHungryMonsterWhichSmashesTheDoor", "world1-room12-hungry-monster.json",
                                 "room_1_12", "room_1_13", 30,
                                 {"consume_by_w1_monster_12_item_food_meat",
                                  "consume_by_w1_monster_12_item_food_fish"},
                                 {"item_food_meat", "item_food_fish"}},
                      MonsterRun{"WalksTheFishToTheBowlAndPassesTheBear", "world1-room13-ice-bear.json", "room_1_13",
                                 "room_1_14", 21, {"consume_by_w1_bowl_13_item_food_fish"}, {"item_food_fish"}},
                      MonsterRun{"SwimsThePoolAheadOfTheWaterMonster", "world1-room14-water-monster.json",
                                 "room_1_14", "room_1_15", 20, {}},
                      MonsterRun{"CrossesTheMonkeysBridge", "world1-room15-monkey.json", "room_1_15", "room_1_16",
                                 18, {}},
                      // The launcher taken in the hall, the face view, three rockets, the death
                      // camera, the gate, then the goo boss's causeway to the last room's checkpoint.
                      MonsterRun{"DefeatsTheBossAndPassesTheGooBoss", "world1-room16-boss.json", "room_1_16", "room_1_17", 36,
                                 {"boss_defeated_w1_boss_16", "FEATURE_UNLOCKED_w1_creator_launcher_16"},
                                 {"item_rocket_launcher"}}),
    [](const ::testing::TestParamInfo<MonsterRun>& info) { return std::string(info.param.name); });

}  // namespace
