#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "game/GameModule.h"
#include "game/bots/AreaChecks.h"
#include "support/TestWorld.h"

namespace {

// The bot assets' own checks, on a tiny asset root: a bot template with no behaviour configs for
// bots behind the player, and a name list with an empty name.
TEST(ParkourAreaChecks, EmptyConfigsAndNamesAreReported) {
    testing_support::TempDir root;
    root.Write("Prefabs/Bots/ParkourBot.json", R"({"type": "Template", "root": {"name": "ParkourBot",
        "components": [{"type": "RunnerBot", "HigherConfigs": [{"DieRatio": 0, "RestRatio": 0, "MoveSpeed": 5}]}]}})");
    root.Write("Datas/Bots/Names.json", R"({"type": "NameDatas", "Names": ["Ada", ""]})");
    engine::Settings::Set("audio.device", "null");
    engine::Runtime runtime;
    game::RegisterGame(runtime);
    runtime.GetResources().SetRoot(root.Path());
    engine::LogCapture log;
    OruBot::RunParkourAreaChecks();
    std::string text;
    for (const auto& line : log.Lines()) text += line.text + "\n";
    EXPECT_NE(text.find("HigherConfigs and LowerConfigs must not be empty"), std::string::npos) << text;
    EXPECT_NE(text.find("Datas/Bots/Names: Names must hold names"), std::string::npos) << text;
}

}  // namespace
