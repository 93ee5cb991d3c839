// World 0 played end to end by the real program from a fresh save: the scripted runs in
// tests/scripts/ go through the hazards with fixed timing (headless fixed step, seed 1).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/e2e/ScriptedRun.h"

namespace {

// Rewarded ads come from the offline provider once a rewarded unit is configured; its ad closes
// itself after the countdown.
const std::string kRewardedAds = "--config ads.unit.rewarded=e2e-rewarded --config ads.offline.countdown_seconds=2";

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
// (on the trap after a revive, at the room's start after a replay); the route over the steps to
// room 2 only works from there.
void ExpectRoomsReached(const std::vector<nlohmann::json>& events, std::vector<std::string> rooms) {
    std::vector<std::string> reached;
    for (const auto& e : events)
        if (e.value("name", "") == "reach_room") reached.push_back(Param(e, "room_id"));
    std::vector<std::string> quoted;
    for (auto& r : rooms) quoted.push_back("\"" + r + "\"");
    EXPECT_EQ(reached, quoted);
}

TEST(World0Run, CompleteRunReachesEveryRoomInOrderAndTheEndGate) {
    e2e::ScriptedRun run;
    ASSERT_EQ(run.Run("tests/scripts/world0-complete.json", 112.5), 0);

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

    // Walking through the end gate logs it and opens the restart (or completion) screen.
    const std::string log = ReadFile(run.LogPath());
    EXPECT_NE(log.find("end gate: world_0"), std::string::npos);
    // A whole run without a single error line: no missing asset, no bad template, no failed save.
    size_t error = log.find("[error]");
    EXPECT_EQ(error, std::string::npos) << log.substr(error == std::string::npos ? 0 : error, 300);
}

TEST(World0Run, BearTrapDeathRevivedAfterTheAdContinuesFromThere) {
    e2e::ScriptedRun run;
    ASSERT_EQ(run.Run("tests/scripts/world0-death-revive.json", 35, kRewardedAds), 0);

    std::vector<nlohmann::json> events = run.Events();
    int die = IndexOf(events, "player_die");
    ASSERT_GE(die, 0) << testing::PrintToString(Names(events));
    EXPECT_EQ(Param(events[die], "room_id"), "\"room_0_1\"");
    int revive = IndexOf(events, "revive", die);
    ASSERT_GE(revive, 0) << testing::PrintToString(Names(events));
    EXPECT_EQ(ParamNames(events[revive]), kRoomParams);
    EXPECT_EQ(Param(events[revive], "room_id"), "\"room_0_1\"");
    EXPECT_GE(IndexOf(events, "show_rewarded_ads_success", die), 0);

    EXPECT_EQ(run.Events("player_die").size(), 1u);
    EXPECT_EQ(IndexOf(events, "replay"), -1);
    // Revived on the trap, the player walks on over the steps and reaches room 2.
    EXPECT_GT(IndexOf(events, "reach_room", revive), revive);
    ExpectRoomsReached(events, {"room_0_1", "room_0_2"});
    EXPECT_EQ(run.Prefs().value("check_point_count", nlohmann::json()), 2);
}

TEST(World0Run, BearTrapDeathRefusedReplaysFromTheRoomStart) {
    e2e::ScriptedRun run;
    ASSERT_EQ(run.Run("tests/scripts/world0-death-replay.json", 34.5, kRewardedAds), 0);

    std::vector<nlohmann::json> events = run.Events();
    int die = IndexOf(events, "player_die");
    ASSERT_GE(die, 0) << testing::PrintToString(Names(events));
    int replay = IndexOf(events, "replay", die);
    ASSERT_GE(replay, 0) << testing::PrintToString(Names(events));
    EXPECT_EQ(ParamNames(events[replay]), kRoomParams);
    EXPECT_EQ(Param(events[replay], "room_id"), "\"room_0_1\"");
    EXPECT_EQ(Param(events[replay], "view"), "\"tps\"");

    EXPECT_EQ(IndexOf(events, "revive"), -1);
    EXPECT_EQ(IndexOf(events, "show_rewarded_ads"), -1);
    // One checkpoint reached is below the interstitial threshold: the replay shows none.
    for (const auto& e : run.Events("show_interstitial_ads"))
        EXPECT_NE(Param(e, "placement"), "\"replay_tps\"");
    // From the start of room 1 the player walks round the trap and reaches room 2.
    EXPECT_GT(IndexOf(events, "reach_room", replay), replay);
    ExpectRoomsReached(events, {"room_0_1", "room_0_2"});
}

}  // namespace
