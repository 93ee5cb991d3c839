// World 0 played by the real program: the scripted runs in tests/scripts/ (written with the rooms by
// tools/world0/make-world0) go through the rooms with fixed timing (headless fixed step, seed 1).
// The whole world and the first rooms start from a fresh save, the death roads from a save at
// room 5, where the first snap traps are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/e2e/ScriptedRun.h"

namespace {


std::vector<std::string> ParamNames(const nlohmann::json& event) {
    std::vector<std::string> names;
    for (const auto& p : event.value("params", nlohmann::json::array())) names.push_back(p.value("name", ""));
    return names;
}

std::string Param(const nlohmann::json& event, const std::string& name) {
    for (const auto& p : event.value("params", nlohmann::json::array()))
        if (p.value("name", "") == name) return p.value("value", nlohmann::json()).dump();
    return "<none>";
}

std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.value("name", ""));
    return names;
}

// Index of the first event called `name` at or after `from`, or -1.
int IndexOf(const std::vector<nlohmann::json>& events, const std::string& name, size_t from = 0) {
    for (size_t i = from; i < events.size(); ++i)
        if (events[i].value("name", "") == name) return static_cast<int>(i);
    return -1;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::vector<std::string> kRoomParams{"room_id", "Mode", "view"};

// The rooms reached, in order. After a death the scripts walk on from where the player should be
// (on the trap after a revive, at the room's start after a replay); the route round the traps to
// room 6 only works from there.
void ExpectRoomsReached(const std::vector<nlohmann::json>& events, std::vector<std::string> rooms) {
    std::vector<std::string> reached;
    for (const auto& e : events)
        if (e.value("name", "") == "reach_room") reached.push_back(Param(e, "room_id"));
    std::vector<std::string> quoted;
    for (auto& r : rooms) quoted.push_back("\"" + r + "\"");
    EXPECT_EQ(reached, quoted);
}

// Rooms 5 and before reached: the player starts at checkpoint 5.
const std::vector<std::pair<std::string, int>> kSavedAtRoom5{
    {"FEATURE_UNLOCKED_room_0_1", 1}, {"FEATURE_UNLOCKED_room_0_2", 1}, {"FEATURE_UNLOCKED_room_0_3", 1},
    {"FEATURE_UNLOCKED_room_0_4", 1}, {"FEATURE_UNLOCKED_room_0_5", 1}};

void ExpectNoErrorLine(const std::string& log) {
    size_t error = log.find("[error]");
    EXPECT_EQ(error, std::string::npos) << log.substr(error == std::string::npos ? 0 : error, 300);
}

TEST(World0Run, FirstRoomsTeachWithoutADeathOrAFall) {
    e2e::ScriptedRun run;
    ASSERT_EQ(run.Run("tests/scripts/world0-first-rooms.json", 106), 0);
    std::vector<nlohmann::json> events = run.Events();
    ExpectRoomsReached(events, {"room_0_1", "room_0_2", "room_0_3", "room_0_4"});
    EXPECT_EQ(IndexOf(events, "player_die"), -1);
    const std::string log = ReadFile(run.LogPath());
    // Every jump landed: the teaching rooms' safety nets never had to catch the player.
    EXPECT_EQ(log.find("safety net"), std::string::npos);
    ExpectNoErrorLine(log);
}

TEST(World0Run, CompleteRunReachesEveryRoomInOrderAndTheEndGate) {
    e2e::ScriptedRun run;
    ASSERT_EQ(run.Run("tests/scripts/world0-complete.json", 209), 0);

    nlohmann::json prefs = run.Prefs();
    for (int room = 1; room <= 9; ++room) {
        std::string key = "FEATURE_UNLOCKED_room_0_" + std::to_string(room);
        EXPECT_EQ(prefs.value(key, nlohmann::json()), 1) << key;
    }
    // Room 0 is open by default: nothing saved for it, or saved open.
    EXPECT_NE(prefs.value("FEATURE_UNLOCKED_room_0_0", nlohmann::json(1)), 0);
    EXPECT_EQ(prefs.value("check_point_count", nlohmann::json()), 9);
    // The day's login and the play time (counted in whole game seconds while playing).
    EXPECT_EQ(prefs.value("day_login", nlohmann::json()), 1);
    EXPECT_TRUE(prefs.value("last_time_login", nlohmann::json()).is_string());
    EXPECT_GT(prefs.value("play_time", 0), 60);

    std::vector<nlohmann::json> events = run.Events();
    std::vector<nlohmann::json> reached = run.Events("reach_room");
    ASSERT_EQ(reached.size(), 9u) << testing::PrintToString(Names(events));
    for (size_t i = 0; i < reached.size(); ++i) {
        EXPECT_EQ(Param(reached[i], "room_id"), "\"room_0_" + std::to_string(i + 1) + "\"");
        EXPECT_EQ(ParamNames(reached[i]), kRoomParams);
    }
    EXPECT_EQ(IndexOf(events, "player_die"), -1) << "a trap caught the player";
    EXPECT_EQ(IndexOf(events, "trigger_trap"), -1);

    // With no ad settings every kind of house ad shows: the app-open one at the start, the
    // banner, interstitials between rooms, and the rewarded one that gets the skin on offer.
    for (const char* shown : {"show_aoa_ads_success", "show_interstitial_ads_success", "show_rewarded_ads_success"})
        EXPECT_GE(IndexOf(events, shown), 0) << shown;
    std::vector<nlohmann::json> owned = run.Events("own");
    ASSERT_EQ(owned.size(), 1u) << testing::PrintToString(Names(events));
    EXPECT_EQ(ParamNames(owned[0]), std::vector<std::string>{"id"});

    // The coins along the course and the checkpoints' rewards buy the cheapest skin on sale.
    int cheapest = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(PARKOUR_SOURCE_DIR) + "/assets/Datas/Skins")) {
        nlohmann::json skin = nlohmann::json::parse(ReadFile(file.path().string()), nullptr, false);
        int price = skin.is_object() ? skin.value("Price", 0) : 0;
        if (price > 0 && (cheapest == 0 || price < cheapest)) cheapest = price;
    }
    int taken = 0;
    for (auto& [key, value] : prefs.items()) taken += key.rfind("coin_taken_coin_w0_", 0) == 0;
    EXPECT_GT(taken, 0);
    EXPECT_GE(prefs.value("coin", 0), cheapest) << taken << " coins taken";

    // Walking through the end gate logs it and opens the restart (or completion) screen.
    const std::string log = ReadFile(run.LogPath());
    EXPECT_NE(log.find("end gate: world_0"), std::string::npos);
    // A whole run without a single error line: no missing asset, no bad template, no failed save.
    ExpectNoErrorLine(log);
}

TEST(World0Run, SnapTrapDeathRevivedAfterTheAdContinuesFromThere) {
    e2e::ScriptedRun run;
    run.Seed(kSavedAtRoom5);
    ASSERT_EQ(run.Run("tests/scripts/world0-death-revive.json", 40), 0);

    std::vector<nlohmann::json> events = run.Events();
    int die = IndexOf(events, "player_die");
    ASSERT_GE(die, 0) << testing::PrintToString(Names(events));
    EXPECT_EQ(Param(events[die], "room_id"), "\"room_0_5\"");
    int revive = IndexOf(events, "revive", die);
    ASSERT_GE(revive, 0) << testing::PrintToString(Names(events));
    EXPECT_EQ(ParamNames(events[revive]), kRoomParams);
    EXPECT_EQ(Param(events[revive], "room_id"), "\"room_0_5\"");
    EXPECT_GE(IndexOf(events, "show_rewarded_ads_success", die), 0);

    EXPECT_EQ(run.Events("player_die").size(), 1u);
    EXPECT_EQ(IndexOf(events, "replay"), -1);
    // Revived on the trap, the player walks on round the others and reaches room 6.
    EXPECT_GT(IndexOf(events, "reach_room", revive), revive);
    ExpectRoomsReached(events, {"room_0_6"});
    EXPECT_EQ(run.Prefs().value("check_point_count", nlohmann::json()), 1);
}

TEST(World0Run, SnapTrapDeathRefusedReplaysFromTheRoomStart) {
    e2e::ScriptedRun run;
    run.Seed(kSavedAtRoom5);
    ASSERT_EQ(run.Run("tests/scripts/world0-death-replay.json", 38), 0);

    std::vector<nlohmann::json> events = run.Events();
    int die = IndexOf(events, "player_die");
    ASSERT_GE(die, 0) << testing::PrintToString(Names(events));
    int replay = IndexOf(events, "replay", die);
    ASSERT_GE(replay, 0) << testing::PrintToString(Names(events));
    EXPECT_EQ(ParamNames(events[replay]), kRoomParams);
    EXPECT_EQ(Param(events[replay], "room_id"), "\"room_0_5\"");
    EXPECT_EQ(Param(events[replay], "view"), "\"tps\"");

    EXPECT_EQ(IndexOf(events, "revive"), -1);
    EXPECT_EQ(IndexOf(events, "show_rewarded_ads"), -1);
    // No checkpoint touched yet in this save is below the interstitial threshold: the replay
    // shows none.
    for (const auto& e : run.Events("show_interstitial_ads"))
        EXPECT_NE(Param(e, "placement"), "\"replay_tps\"");
    // From the start of room 5 the player walks round the traps and reaches room 6.
    EXPECT_GT(IndexOf(events, "reach_room", replay), replay);
    ExpectRoomsReached(events, {"room_0_6"});
}

}  // namespace
