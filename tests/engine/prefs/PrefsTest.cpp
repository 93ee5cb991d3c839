/*
 * Checks the static Prefs calls against an in-memory store that each test owns and lends as a raw
 * pointer. Values go in through one side and are read back through the other, showing that Prefs
 * forwards to the attached store.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

// Detaches whatever store a test set.
class PrefsTest : public ::testing::Test {
protected:
    // Prefs holds the pointer between tests, so without this reset a later test could reach a
    // store already freed with its test body.
    void TearDown() override { Prefs::SetStore(nullptr); }
};

TEST_F(PrefsTest, ForwardsToTheCurrentStore) {
    auto store = PrefsStore::InMemory();
    Prefs::SetStore(store.get());
    Prefs::SetInt("coin", 50);
    Prefs::SetFloat("volume", 0.5f);
    Prefs::SetString("name", "Kai");
    EXPECT_EQ(store->GetInt("coin"), 50);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(Prefs::GetString("name"), "Kai");
    EXPECT_EQ(Prefs::Kind("coin"), PrefKind::Int);
    // The key exists but holds a string, so the integer read falls back to the default 9.
    EXPECT_EQ(Prefs::GetInt("name", 9), 9);

    Prefs::DeleteKey("coin");
    EXPECT_FALSE(store->HasKey("coin"));
    Prefs::DeleteAll();
    EXPECT_EQ(store->KeyCount(), 0);
}

TEST_F(PrefsTest, WithoutAStoreReadsDefaultsAndDropsWrites) {
    auto store = PrefsStore::InMemory();
    store->SetInt("coin", 50);
    Prefs::SetStore(store.get());
    Prefs::SetStore(nullptr);

    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("coin", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("coin"));
    EXPECT_EQ(Prefs::Kind("coin"), PrefKind::None);
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");
    for (int i = 0; i < 3; ++i) {
        Prefs::SetInt("coin", i);
        Prefs::SetString("name", "x");
        Prefs::DeleteAll();
    }
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_LE(log.Problems(), 1);  // once per process, so an earlier test may already have said it
    // Still 50, neither 2 from the loop nor erased, so no write reached the detached store.
    EXPECT_EQ(store->GetInt("coin"), 50);
}

}  // namespace
}  // namespace engine
