/*
 * Checks how the data manager fills its four lists over several frames, first from the shipped
 * data and then from a folder with missing and mismatched files. A test creates the manager,
 * starts a log capture around the load and steps the runtime until the manager reports that it is
 * loaded.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/GameModule.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListItemDataZ.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/SkinDataZ.h"
#include "support/TestWorld.h"

namespace {

class DataManagerTest : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        runtime = std::make_unique<engine::Runtime>();
        game::RegisterGame(*runtime);
        // Start order is shuffled so that the tests cannot lean on one order, and the fixed seed
        // keeps a run repeatable.
        runtime->SetShuffleStartOrder(true, 7);
    }
    void TearDown() override {
        runtime.reset();
        PrefsTest::TearDown();
    }
    DataManagerQv& CreateManager() {
        return *engine::GameObject::Create("Managers").AddComponent<DataManagerQv>();
    }
    // Steps one frame at a time and stops as soon as loading is done, so `frames` is an upper
    // limit. A manager that is already loaded costs no frame.
    bool LoadWithin(DataManagerQv& manager, int frames) {
        for (int i = 0; i < frames && !manager.IsLoaded(); ++i) runtime->Frames(1);
        return manager.IsLoaded();
    }
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(DataManagerTest, LoadsTheShippedListsOneAfterAnother) {
    DataManagerQv& manager = CreateManager();
    EXPECT_EQ(DataManagerQv::Ins(), &manager);
    engine::LogCapture capture;
    runtime->Frames(1);
    // The lists load one after another, so a single frame must not be enough.
    EXPECT_FALSE(manager.IsLoaded());
    ASSERT_TRUE(LoadWithin(manager, 20));
    EXPECT_TRUE(capture.Contains("LoadedData"));
    EXPECT_EQ(capture.Problems(), 0);

    ASSERT_TRUE(manager.ShopSkins && manager.Hats && manager.Items && manager.Worlds);
    EXPECT_GE(manager.ShopSkins->Datas.size(), 8u);
    EXPECT_GE(manager.Hats->Datas.size(), 6u);
    ASSERT_FALSE(manager.Worlds->Datas.empty());
    EXPECT_EQ(manager.Worlds->WorldStart()->Datas.size(), 10u);
    EXPECT_NE(manager.ShopSkins->ID, manager.Hats->ID);

    // A fresh install uses, owns and has unlocked the first skin and the first hat.
    for (const auto& list : {manager.ShopSkins, manager.Hats}) {
        SCOPED_TRACE(list->ID);
        auto first = list->Datas[0];
        EXPECT_EQ(list->Using(), first);
        EXPECT_TRUE(first->IsOwned());
        EXPECT_TRUE(first->IsUnlocked());
        // Each entry must point back to the very list that holds it.
        for (const auto& entry : list->Datas) EXPECT_EQ(entry->GetManager(), list) << entry->ID;
    }
    EXPECT_NE(manager.ShopSkins->LockedSkin(), nullptr);

    // Items the later rooms need.
    for (const char* id :
         {"item_key_gold", "item_box", "item_battery", "item_food_meat", "item_rocket_launcher"}) {
        EXPECT_TRUE(manager.Items->Has(id)) << id;
    }
}

TEST_F(DataManagerTest, AMissingListIsLoggedOnceByPathAndLeftEmpty) {
    testing_support::TempDir dir;
    dir.Write("Datas/_List/Skins.json", R"({"type": "ListShopDataZ", "ID": "Skins"})");
    // The file exists and parses, but its type is a shop list where an item list is expected, so
    // Items stays null just as if the file were missing.
    dir.Write("Datas/_List/Items.json", R"({"type": "ListShopDataZ", "ID": "NotItems"})");  // wrong kind
    runtime->GetResources().SetRoot(dir.Path());

    engine::LogCapture capture;
    DataManagerQv& manager = CreateManager();
    // Loading must still finish with three of the four lists absent, so IsLoaded alone does not
    // promise that a list is non-null.
    ASSERT_TRUE(LoadWithin(manager, 20));

    EXPECT_NE(manager.ShopSkins, nullptr);
    EXPECT_EQ(manager.Hats, nullptr);
    EXPECT_EQ(manager.Items, nullptr);
    EXPECT_EQ(manager.Worlds, nullptr);
    EXPECT_EQ(capture.Count("DataManagerQv: data list 'Datas/_List/Hats'"), 1);
    EXPECT_EQ(capture.Count("DataManagerQv: data list 'Datas/_List/Items'"), 1);
    EXPECT_EQ(capture.Count("DataManagerQv: data list 'Datas/_List/Worlds'"), 1);
}

}  // namespace
