// World 0's world gate played by the real program: from a save at world 0's last room with
// progress in world 1, the scripts (written by tools/gates/make-gate-walk) play the room, walk
// into the gate, answer its continue question and let world 1 load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/e2e/ScriptedRun.h"

namespace {

using e2e::ScriptedRun;

struct GateWalk {
    const char* name;
    const char* script;     // in tests/scripts/
    bool keepsWorld1Rooms;  // CONTINUE keeps world 1's rooms; START OVER resets them
};

void PrintTo(const GateWalk& w, std::ostream* os) {
    *os << w.name;
}

class WorldGateRun : public ::testing::TestWithParam<GateWalk> {};

TEST_P(WorldGateRun, TheGateAsksAndTheAnswerLoadsWorld1) {
    const GateWalk& w = GetParam();
    ScriptedRun run;
    std::vector<std::pair<std::string, int>> save;
    for (int i = 1; i <= 9; ++i) save.emplace_back("FEATURE_UNLOCKED_room_0_" + std::to_string(i), 1);
    for (int i = 1; i <= 3; ++i) save.emplace_back("FEATURE_UNLOCKED_room_1_" + std::to_string(i), 1);
    save.emplace_back("coin", 120);
    run.Seed(save);
    ASSERT_EQ(run.Run(std::string("tests/scripts/") + w.script, 42), 0);

    const std::string log = run.Log();
    EXPECT_EQ(log.find("end gate:"), std::string::npos) << "walked on into the end gate";
    // World 1 has progress, so the gate asks first (START OVER only acts through the question);
    // the answer flashes and loads world 1.
    size_t load = log.find("Load World: world_1");
    ASSERT_NE(load, std::string::npos) << log.substr(log.size() > 2500 ? log.size() - 2500 : 0);
    EXPECT_NE(log.find("loaded world", load), std::string::npos);
    size_t error = log.find("[error]");
    EXPECT_EQ(error, std::string::npos) << log.substr(error == std::string::npos ? 0 : error, 300);

    const nlohmann::json prefs = run.Prefs();
    EXPECT_EQ(ScriptedRun::SavedInt(prefs, "world_unlocked_world_1"), 1);
    EXPECT_EQ(ScriptedRun::SavedInt(prefs, "FEATURE_UNLOCKED_room_1_3"), w.keepsWorld1Rooms ? 1 : 0);
    // Starting world 1 over leaves world 0 and the purse alone (room 9's coins come on top).
    EXPECT_EQ(ScriptedRun::SavedInt(prefs, "FEATURE_UNLOCKED_room_0_9"), 1);
    EXPECT_GT(ScriptedRun::SavedInt(prefs, "coin"), 120);
    EXPECT_TRUE(run.Events("player_die").empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, WorldGateRun,
                         ::testing::Values(GateWalk{"Continue", "world0-gate-continue.json", true},
                                           GateWalk{"StartOver", "world0-gate-start-over.json", false}),
                         [](const ::testing::TestParamInfo<GateWalk>& info) { return std::string(info.param.name); });

}  // namespace
