// World 1's carrying rooms played by the real program, one room per scripted run (started in its
// room): the key taken to the door past the crate wall, the chest's banana and the spring up the
// ledge, the glass bridge and the bomb planted at the wall, the button, the crusher's bridge,
// the meat and the goat fed; coins along the way, saved once each. And a run killed right after a
// coin was taken keeps every coin it had reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/e2e/ScriptedRun.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// In the room, and no app-open house ad over the home screen: these runs are about the rooms.
std::string StartIn(const std::string& room) {
    return e2e::ScriptedRun::StartIn(room) + " --config ads.unit.app_open=";
}

int Int(const nlohmann::json& prefs, const std::string& key) {
    return prefs.contains(key) && prefs[key].is_number() ? prefs[key].get<int>() : 0;
}

// Coins the checkpoint screens paid as they closed ("checkpoint reward: +N coins").
int CheckpointRewards(const std::string& log) {
    static const std::regex paid("checkpoint reward: \\+([0-9]+) coins");
    int sum = 0;
    for (std::sregex_iterator it(log.begin(), log.end(), paid), end; it != end; ++it) sum += std::stoi((*it)[1]);
    return sum;
}

bool Reached(const e2e::ScriptedRun& run, const std::string& room) {
    for (const auto& e : run.Events("reach_room")) {
        for (const auto& p : e.value("params", nlohmann::json::array()))
            if (p.value("name", "") == "room_id" && p.value("value", "") == room) return true;
    }
    return false;
}

struct CarryRun {
    const char* name;
    const char* script;
    const char* room;
    const char* next;                   // "" for the end gate
    std::vector<const char*> saved;     // keys that must be 1 afterwards
    std::vector<const char*> usedUp;    // item records whose count must be back at 0
    std::vector<std::pair<std::string, int>> seed;  // what the player brings from earlier rooms
};

void PrintTo(const CarryRun& r, std::ostream* os) {
    *os << r.name;
}

class World1CarryRoomTest : public ::testing::TestWithParam<CarryRun> {};

TEST_P(World1CarryRoomTest, TheScriptPlaysTheRoomThrough) {
    const CarryRun& r = GetParam();
    e2e::ScriptedRun run;
    if (!r.seed.empty()) run.Seed(r.seed);
    ASSERT_EQ(run.Run(std::string("tests/scripts/") + r.script, 28, StartIn(r.room)), 0);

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
    int taken = 0;
    for (auto& [key, value] : prefs.items()) taken += key.rfind("coin_taken_", 0) == 0;
    EXPECT_GT(taken, 2) << "coins along the room's way";
    EXPECT_EQ(Int(prefs, "coin"), taken + CheckpointRewards(log)) << "one coin a coin, each once";
    size_t error = log.find("[error]");
    EXPECT_EQ(error, std::string::npos) << log.substr(error == std::string::npos ? 0 : error, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, World1CarryRoomTest,
    ::testing::Values(
        CarryRun{"TakesTheKeySmashesTheCratesAndOpensTheDoor", "world1-room8-key-door.json", "room_1_8", "room_1_9",
                 {"FEATURE_UNLOCKED_w1_creator_key_08", "is_interacted_w1_crates_08", "is_interacted_w1_door_08"},
                 {"item_key_gold"}, {}},
        CarryRun{"OpensTheChestAndSpringsOntoTheLedge", "world1-room9-chest-spring.json", "room_1_9", "room_1_10",
                 {"FEATURE_UNLOCKED_w1_creator_banana_09", "is_interacted_w1_chest_09",
                  "item_quantity_item_food_banana"},
                 {}, {}},
        CarryRun{"CrossesTheGlassAndBlowsTheWall", "world1-room10-glass-bomb.json", "room_1_10", "room_1_11",
                 {"FEATURE_UNLOCKED_w1_creator_bomb_10", "is_interacted_w1_bombsite_10"}, {"item_bomb"}, {}},
        CarryRun{"RunsTheBridgeOutFetchesTheMeatAndFeedsTheGoat", "world1-room11-feed-pen.json", "room_1_11", "room_1_12",
                 {"is_interacted_w1_button_11", "FEATURE_UNLOCKED_w1_creator_meat_11",
                  "consume_by_w1_goatpen_11_item_food_meat", "consume_by_w1_goatpen_11_item_food_banana"},
                 {"item_food_meat", "item_food_banana"},
                 {{"item_quantity_item_food_banana", 1}}}),
    [](const ::testing::TestParamInfo<CarryRun>& info) { return std::string(info.param.name); });

// The risky sides, played: the key room's player jumps to the island whose chest in the warning
// colour blows up whoever opens it (once, a death the revive offer follows); the chest room's
// player jumps to the island whose one-shot spring throws it up through the sky coins.
TEST(World1RiskySideRun, TheTrapChestBlowsUpAndTheSpringBombThrowsUp) {
    struct Side {
        const char* script;
        const char* room;
        std::vector<const char*> coins;  // taken out there
        size_t deaths;
    };
    const Side sides[] = {
        {"world1-room8-trap-chest.json", "room_1_8", {"coin_w1_r8_04"}, 1},
        {"world1-room9-spring-bomb.json", "room_1_9", {"coin_w1_r9_11", "coin_w1_r9_12", "coin_w1_r9_13"}, 0},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.script);
        e2e::ScriptedRun run;
        ASSERT_EQ(run.Run(std::string("tests/scripts/") + side.script, 14, StartIn(side.room)), 0);
        const std::string log = ReadFile(run.LogPath());
        size_t boom = log.find("chest bomb went off");
        EXPECT_EQ(boom != std::string::npos, side.deaths > 0);
        if (boom != std::string::npos) {
            EXPECT_EQ(log.find("chest bomb went off", boom + 1), std::string::npos) << "once";
        }
        EXPECT_EQ(run.Events("player_die").size(), side.deaths);
        nlohmann::json prefs = run.Prefs();
        for (const char* coin : side.coins) EXPECT_EQ(Int(prefs, std::string("coin_taken_") + coin), 1) << coin;
    }
}

// Plays the key room's script and kills the program (SIGKILL) as soon as its log shows `text`;
// false when the run ended on its own first.
bool KillKeyRoomRunWhenLogged(e2e::ScriptedRun& run, const std::string& text) {
    pid_t pid = run.Spawn("tests/scripts/world1-room8-key-door.json", 28, StartIn("room_1_8"));
    if (pid <= 0) return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (std::chrono::steady_clock::now() < deadline && ReadFile(run.LogPath()).find(text) == std::string::npos)
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

// Killed (SIGKILL) as soon as the log shows a coin taken: the store holds at least every coin the
// log reported, and each of them is marked taken.
TEST(World1CoinKillTest, AKillRightAfterAPickupLosesNoReportedCoin) {
    e2e::ScriptedRun run;
    ASSERT_TRUE(KillKeyRoomRunWhenLogged(run, "coin taken:")) << "the run ended before a coin was taken";
    const std::string log = ReadFile(run.LogPath());
    int reported = 0;
    std::vector<std::string> ids;
    std::regex line(R"(coin taken: (\S+) \(coins (\d+)\))");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
        ids.push_back((*it)[1]);
        reported = std::max(reported, std::stoi((*it)[2]));
    }
    ASSERT_GT(reported, 0);
    nlohmann::json prefs = run.Prefs();
    EXPECT_GE(Int(prefs, "coin"), reported);
    for (const std::string& id : ids) EXPECT_EQ(Int(prefs, "coin_taken_" + id), 1) << id;
}

// Killed (SIGKILL) as soon as the log shows the door opened, then started again on the same
// save: the key, the smashed crates and the open door all come back as they were, nothing is
// given or paid twice, and the room plays on through the open door without a key.
TEST(World1CoinKillTest, AKillAtTheDoorKeepsTheRoomAsItWas) {
    e2e::ScriptedRun run;
    ASSERT_TRUE(KillKeyRoomRunWhenLogged(run, "interacted: w1_door_08")) << "the run ended before the door opened";
    nlohmann::json prefs = run.Prefs();
    EXPECT_EQ(Int(prefs, "FEATURE_UNLOCKED_w1_creator_key_08"), 1);
    EXPECT_EQ(Int(prefs, "is_interacted_w1_crates_08"), 1);
    EXPECT_EQ(Int(prefs, "is_interacted_w1_door_08"), 1);
    EXPECT_EQ(Int(prefs, "item_quantity_item_key_gold"), 0) << "the door took the key";
    EXPECT_FALSE(Reached(run, "room_1_9"));
    const int coins = Int(prefs, "coin");

    ASSERT_EQ(run.Run("tests/scripts/world1-room8-key-door.json", 28, StartIn("room_1_8")), 0);
    EXPECT_TRUE(Reached(run, "room_1_9")) << "through the door that stayed open";
    EXPECT_TRUE(run.Events("player_die").empty());
    const std::string log = ReadFile(run.LogPath());
    auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("item taken: item_key_gold"), 1u) << "the key is given once";
    EXPECT_EQ(count("interacted: w1_door_08"), 1u) << "the open door is not used again";
    prefs = run.Prefs();
    EXPECT_EQ(Int(prefs, "item_quantity_item_key_gold"), 0);
    int taken = 0;
    for (auto& [key, value] : prefs.items()) taken += key.rfind("coin_taken_", 0) == 0;
    EXPECT_GE(Int(prefs, "coin"), coins);
    EXPECT_EQ(Int(prefs, "coin"), taken + CheckpointRewards(log)) << "a coin taken before the kill pays once";
}

}  // namespace
