/*
 * Runs the data checks over two sets of records: the shipped ones, where a single logged line is a
 * failure, and a small tree written to a temporary folder with five deliberate faults. The fixture
 * gives each test a fresh preferences store and a runtime with the game registered. Both tests
 * judge the outcome from a log capture alone, so the capture has to exist before RunDataChecks is
 * called.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/GameModule.h"
#include "game/data/DataChecks.h"
#include "game/data/RoomDataZ.h"
#include "support/TestWorld.h"

namespace {

class DataChecksTest : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // The base SetUp has already installed the store when the game registers; TearDown undoes
        // the two in reverse order.
        runtime = std::make_unique<engine::Runtime>();
        game::RegisterGame(*runtime);
    }
    void TearDown() override {
        runtime.reset();
        PrefsTest::TearDown();
    }
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(DataChecksTest, ShippedRecordsPassEveryCheck) {
    engine::LogCapture capture;
    RunDataChecks();
    for (const auto& line : capture.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(DataChecksTest, EachBrokenInvariantIsReported) {
    testing_support::TempDir dir;
    dir.Write("Datas/_List/Skins.json",
              R"({"type": "ListShopDataZ", "ID": "Skins", "Datas": ["@Datas/S/Ninja"]})");
    dir.Write("Datas/_List/Hats.json",
              R"({"type": "ListShopDataZ", "ID": "Hats", "Datas": ["@Datas/S/Cap"]})");
    // The item list's folder leads out of the asset root.
    dir.Write("Datas/_List/Items.json",
              R"({"type": "ListItemDataZ", "ID": "Items", "DataFolder": "../../etc"})");
    dir.Write("Datas/_List/Worlds.json",
              R"({"type": "ListWorldDataZ", "ID": "Worlds", "Datas": ["@Datas/W/World"]})");
    // The skin names the hat list as its manager and has no progress steps.
    dir.Write(
        "Datas/S/Ninja.json",
        R"({"type": "SkinDataZ", "ID": "ninja", "Manager": "@Datas/_List/Hats", "TotalUnlockProgress": 0})");
    dir.Write("Datas/S/Cap.json", R"({"type": "HatDataZ", "ID": "cap", "Manager": "@Datas/_List/Hats"})");
    // A room shares the hat's ID (and so its saved flags), and two rooms link to each other.
    dir.Write("Datas/W/World.json",
              R"({"type": "WorldDataZ", "ID": "world", "Datas": ["@Datas/W/R0", "@Datas/W/R1"]})");
    // The loop runs through two different fields, FeaturesToOwn from R0 to R1 and FeaturesToUnlock
    // back, so the check must follow both to find it.
    dir.Write("Datas/W/R0.json", R"({"type": "RoomDataZ", "ID": "cap", "FeaturesToOwn": ["@Datas/W/R1"]})");
    dir.Write("Datas/W/R1.json", R"({"type": "RoomDataZ", "ID": "r1", "FeaturesToUnlock": ["@Datas/W/R0"]})");
    runtime->GetResources().SetRoot(dir.Path());

    engine::LogCapture capture;
    RunDataChecks();

    EXPECT_TRUE(capture.Contains("ID 'cap' is used by both")) << "duplicate ID";
    EXPECT_TRUE(capture.Contains("form a cycle")) << "link cycle";
    EXPECT_TRUE(capture.Contains("its Manager is not that list")) << "wrong manager";
    EXPECT_TRUE(capture.Contains("TotalUnlockProgress must be above 0")) << "progress total";
    EXPECT_TRUE(
        capture.Contains("Datas/_List/Items: DataFolder '../../etc' is not a path inside the asset root"))
        << "folder outside the root";
    // The exact total makes the test fail when a check fires twice or complains about something
    // other than the five faults.
    EXPECT_EQ(capture.Problems(), 5);
    if (HasFailure()) {
        for (const auto& line : capture.Lines()) ADD_FAILURE() << line.text;
    }

    // Let the linked rooms go.
    if (auto r1 = engine::Resources::Load<RoomDataZ>("Datas/W/R1")) r1->FeaturesToUnlock.clear();
}

}  // namespace
