/*
 * Checks how unlocking and owning a feature spread through its links, in what order the events
 * fire, and how saved state, defaults and reset combine. The fixture subscribes to both events and
 * writes them to one log, so a single comparison proves the order across unlock and own.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/LockedFeatureData.h"

using game_test::MakeRecord;

namespace {

class LockedFeatureDataTest : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        unlocked_ = LockedFeatureData::OnUnlocked.Subscribe(
            [this](const std::string& id) { log.push_back("unlock " + id); });
        owned_ = LockedFeatureData::OnOwned.Subscribe(
            [this](const std::string& id) { log.push_back("own " + id); });
    }
    std::vector<std::string> log;

private:
    // Declared after `log`, so they are destroyed before it and no handler can write to a log that
    // is gone.
    engine::Subscription unlocked_, owned_;
};

// F unlocks U and owns A; A unlocks B and owns C. Linked features' events come first, depth first.
TEST_F(LockedFeatureDataTest, OwningRunsTheChainDepthFirstBeforeItsOwnOwnedEvent) {
    auto f = MakeRecord<LockedFeatureData>("F");
    auto u = MakeRecord<LockedFeatureData>("U");
    auto a = MakeRecord<LockedFeatureData>("A");
    auto b = MakeRecord<LockedFeatureData>("B");
    auto c = MakeRecord<LockedFeatureData>("C");
    f->FeaturesToUnlock = {u};
    f->FeaturesToOwn = {a};
    a->FeaturesToUnlock = {b};
    a->FeaturesToOwn = {c};

    // Starts as true, so the final check fails if the probe never sees A become owned.
    bool fOwnedWhenAWasOwned = true;
    auto probe = LockedFeatureData::OnOwned.Subscribe([&](const std::string& id) {
        if (id == "A") fOwnedWhenAWasOwned = f->IsOwned();
    });

    f->Own("shop");

    // Owning F first unlocks F and then U. Owning A then unlocks A and B, and owning C unlocks and
    // owns C, after which the own events unwind as C, A, F.
    EXPECT_EQ(log, (std::vector<std::string>{"unlock F", "unlock U", "unlock A", "unlock B", "unlock C",
                                             "own C", "own A", "own F"}));
    for (auto& r : {f, a, c}) EXPECT_TRUE(r->IsOwned()) << r->ID;
    for (auto& r : {u, b}) {
        EXPECT_TRUE(r->IsUnlocked()) << r->ID;
        EXPECT_FALSE(r->IsOwned()) << r->ID;
    }
    EXPECT_FALSE(fOwnedWhenAWasOwned);  // F is saved owned only after its linked features
}

TEST_F(LockedFeatureDataTest, OwningAnUnlockedFeatureStillUnlocksItsLinksAgain) {
    auto f = MakeRecord<LockedFeatureData>("F");
    auto u = MakeRecord<LockedFeatureData>("U");
    f->FeaturesToUnlock = {u};
    // SetIsUnlocked saves the flag without raising an event, which is why neither call shows up in
    // the log.
    f->SetIsUnlocked(true);
    u->SetIsUnlocked(true);

    f->Own("");

    // F was already unlocked, so it raises no unlock event of its own, but its link U is announced
    // again although it was unlocked too.
    EXPECT_EQ(log, (std::vector<std::string>{"unlock U", "own F"}));
}

TEST_F(LockedFeatureDataTest, DefaultsAreTheStateWhileNothingIsSavedAndLockKeepsThem) {
    auto open = MakeRecord<LockedFeatureData>("open");
    open->DefaultUnlocked = true;
    auto closed = MakeRecord<LockedFeatureData>("closed");
    EXPECT_TRUE(open->IsUnlocked());
    EXPECT_FALSE(closed->IsUnlocked());

    // Lock falls back to the default: `open` stays unlocked, while `closed`, unlocked just before,
    // goes back to locked.
    open->Lock();
    closed->Unlock();
    closed->Lock();
    EXPECT_TRUE(open->IsUnlocked());
    EXPECT_FALSE(closed->IsUnlocked());

    // The lock above took the unlock back, so owning must unlock again, which accounts for the
    // second "unlock closed" in the log.
    closed->Own("");
    closed->ResetData();
    EXPECT_FALSE(closed->IsUnlocked());
    EXPECT_FALSE(closed->IsOwned());
    EXPECT_EQ(log,
              (std::vector<std::string>{"unlock closed", "unlock closed", "own closed"}));  // reset is silent
}

// A cycle is forbidden content, but a store must not crash on it: the repeated link is skipped.
TEST_F(LockedFeatureDataTest, AnOwnLinkCycleIsCutInsteadOfRecursingForever) {
    auto a = MakeRecord<LockedFeatureData>("cycA");
    auto b = MakeRecord<LockedFeatureData>("cycB");
    a->FeaturesToOwn = {b};
    b->FeaturesToOwn = {a};
    engine::LogCapture capture;

    // A owns B, and B's link back to A is skipped while A is still being processed. Both end up
    // owned, and each event fires once.
    a->Own("");

    EXPECT_TRUE(a->IsOwned());
    EXPECT_TRUE(b->IsOwned());
    EXPECT_TRUE(capture.Contains("cycle"));
    EXPECT_EQ(log, (std::vector<std::string>{"unlock cycA", "unlock cycB", "own cycB", "own cycA"}));
    a->FeaturesToOwn.clear();  // let the records go
}

}  // namespace
