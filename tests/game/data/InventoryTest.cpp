// Counted resources: saved quantities, capped refills on a fake wall clock, cost bundles, and the
// bars and the gift-box button that show and spend them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/data/DataManagerQv.h"
#include "game/data/GameDataTestSupport.h"
#include "game/data/inventory/LimitedInventory.h"
#include "game/data/inventory/QuantityData.h"
#include "game/ui/screens/ScreenTestSupport.h"
#include "game/ui/shop/GiftBoxButtonQv.h"
#include "game/ui/widgets/LimitedInventoryBar.h"
#include "game/ui/widgets/Timer.h"

namespace {

using game_test::MakeRecord;

// A wall clock the test moves by hand.
class FakeClock {
public:
    // The installed function captures this, so the clock object must stay where it is while
    // installed; the destructor takes the function out again.
    FakeClock() {
        engine::DateTime::SetWallClock([this] { return now_; });
    }
    ~FakeClock() { engine::DateTime::SetWallClock(nullptr); }
    void Advance(double seconds) { now_ += static_cast<int64_t>(seconds * engine::DateTime::TicksPerSecond); }
    engine::DateTime Now() const { return engine::DateTime::UtcNow(); }

private:
    // This initializer runs before the constructor body, so the installed function finds a set
    // time from its first call. The fixed date keeps runs repeatable.
    int64_t now_ = engine::DateTime(2026, 5, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc).Ticks();
};

// Every record made here has the ID "hearts" and so shares one saved state within a test. The
// start value counts only while no quantity has been saved.
std::shared_ptr<LimitedInventory> Hearts(int max, int refill, int start = 0) {
    auto hearts = MakeRecord<LimitedInventory>("hearts");
    hearts->MaxQuantity = max;
    hearts->TimeRefill = refill;
    hearts->defaultQuantity = start;
    return hearts;
}

class InventoryTest : public game_test::PrefsTest {
protected:
    FakeClock clock;
};

TEST_F(InventoryTest, ConsumingMoreThanTheStockChangesNothing) {
    auto coins = MakeRecord<InventoryData>("tokens");
    coins->defaultQuantity = 3;
    int events = 0;
    // Counts change notifications: the refused TryConsume(4) must send none, and the successful
    // one exactly one.
    engine::Subscription sub = InventoryData::OnChangeQuantity.Subscribe([&](InventoryData*, bool) { ++events; });
    EXPECT_FALSE(coins->TryConsume(4));
    EXPECT_EQ(coins->Quantity(), 3);
    EXPECT_EQ(events, 0);
    // Taking the whole stock is allowed: 3 - 3 leaves 0.
    EXPECT_TRUE(coins->TryConsume(3));
    EXPECT_EQ(coins->Quantity(), 0);
    EXPECT_EQ(events, 1);
    coins->AddQuantity(2);
    // Saved: another record with the same ID (a new run) reads the same count.
    auto again = MakeRecord<InventoryData>("tokens");
    EXPECT_EQ(again->Quantity(), 2);
}

TEST_F(InventoryTest, RefillAddsWholeUnitsUpToTheCapAndKeepsTheRemainder) {
    struct Case {
        const char* name;
        int quantity, max, refill;
        double since;  // seconds from the countdown start to now (negative: the start is ahead)
        int expectQuantity;
        double startMoved;  // seconds the start moves on
        int answer;
    };
    // In the first row 150 s at 60 s a unit gives two whole units: 2 becomes 4, the start moves on
    // 120 s, and with 30 s already run the answer is the 30 s still to wait. In the third, 400 s
    // holds six whole units, so the start moves 360 s although the quantity stops at the cap of 3;
    // 40 s are left over, hence 20. A start in the future adds nothing and answers a full 60 s.
    const Case cases[] = {{"2 of 5, two units and a half", 2, 5, 60, 150, 4, 120, 30},
                          {"start in the future", 2, 5, 60, -30, 2, 0, 60},
                          {"from empty, past the cap", 0, 3, 60, 400, 3, 360, 20},
                          {"full already", 5, 5, 60, 1000, 5, 0, 0},
                          {"no refill time", 1, 5, 0, 1000, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hearts = Hearts(c.max, c.refill);
        // Quantity and start are both set for each case, since the previous case saved its own
        // under the same ID.
        hearts->SetQuantity(c.quantity);
        const engine::DateTime start = clock.Now().AddSeconds(-c.since);
        hearts->SetCountdownStart(start);
        EXPECT_EQ(hearts->Refill(), c.answer);
        EXPECT_EQ(hearts->Quantity(), c.expectQuantity);
        EXPECT_NEAR(hearts->CountdownStart().SecondsSince(start), c.startMoved, 1e-3);
    }
}

TEST_F(InventoryTest, RefillCarriesOnAcrossARestart) {
    {
        auto hearts = Hearts(5, 60, 5);
        ASSERT_TRUE(hearts->TryConsume(2));  // 3 of 5, counting from now
    }
    clock.Advance(125);  // the game is closed meanwhile
    // A new record stands for the restarted game. Its default of 5 must lose to the saved 3, and
    // Quantity alone gives nothing back until Refill is called. Of the 125 s away, 120 s pay for
    // two units, 3 + 2 = 5, and the other 5 s leave 55 to wait.
    auto reloaded = Hearts(5, 60, 5);
    EXPECT_EQ(reloaded->Quantity(), 3);
    EXPECT_EQ(reloaded->Refill(), 55);
    EXPECT_EQ(reloaded->Quantity(), 5);
}

TEST_F(InventoryTest, ConsumingFromFullStartsTheCountdownAfresh) {
    auto hearts = Hearts(3, 60, 3);
    // A start this old would be worth 60 units, so if TryConsume kept it, the next Refill would
    // hand the spent heart straight back.
    hearts->SetCountdownStart(clock.Now().AddSeconds(-3600));  // full for an hour
    ASSERT_TRUE(hearts->TryConsume(1));
    EXPECT_EQ(hearts->Refill(), 60) << "no unit given back at once";
    EXPECT_EQ(hearts->Quantity(), 2);
    clock.Advance(60);
    hearts->Refill();
    EXPECT_EQ(hearts->Quantity(), 3);
    // Consuming below the cap keeps the running countdown.
    ASSERT_TRUE(hearts->TryConsume(1));
    clock.Advance(30);
    ASSERT_TRUE(hearts->TryConsume(1));
    // The second heart was taken 30 s into the countdown; a restart at that point would answer 60
    // here instead of 30.
    EXPECT_EQ(hearts->Refill(), 30);
    EXPECT_EQ(hearts->Quantity(), 1);
}

TEST_F(InventoryTest, CostBundlesNeedEveryEntry) {
    auto gold = MakeRecord<InventoryData>("gold");
    auto gems = MakeRecord<InventoryData>("gems");
    gold->SetQuantity(10);
    gems->SetQuantity(1);
    ListTemporaryInventory price;
    // An empty bundle costs nothing, so it counts as affordable and names no missing resource.
    EXPECT_TRUE(price.HasEnoughQuantities());
    EXPECT_EQ(price.GetNotEnoughInventory(), nullptr);
    price.Temporaries = {{{gold, 5}}, {{gems, 2}}};
    // Gold covers its entry, 10 against 5, but gems do not, 1 against 2, and one short entry is
    // enough to refuse the bundle.
    EXPECT_FALSE(price.HasEnoughQuantities());
    EXPECT_EQ(price.GetNotEnoughInventory(), gems);
    // There is no all-or-nothing guard here, so code that must not take part of a price has to ask
    // HasEnoughQuantities first.
    price.SubtractQuantity();  // each entry on its own: the gold is taken, the gems are short
    EXPECT_EQ(gold->Quantity(), 5);
    EXPECT_EQ(gems->Quantity(), 1);
    // Adding does not undo the partial subtraction: gold returns to 10, but gems, which were never
    // taken, rise from 1 to 3.
    price.AddQuantity();
    EXPECT_EQ(gold->Quantity(), 10);
    EXPECT_EQ(gems->Quantity(), 3);
    EXPECT_TRUE(price.HasEnoughQuantities());
}

class InventoryBarTest : public screens_test::ScreenTest {
protected:
    FakeClock clock;
};

TEST_F(InventoryBarTest, LimitedBarShowsTheCountAndCountsDownBelowTheCap) {
    auto hearts = Hearts(3, 60, 3);
    LimitedInventoryBar* bar = Add<LimitedInventoryBar>("Bar", nullptr, [&](LimitedInventoryBar& b) {
        b.inventoryData = hearts;
        b.quantityText = engine::GameObject::Create("Count").AddComponent<engine::Text>();
        engine::GameObject& timer = engine::GameObject::Create("Timer");
        timer.AddComponent<engine::Text>();
        b.HeartTimer = timer.AddComponent<KeloExtension::GUI::Timer>();
        b.HeartTimer->SetType(KeloExtension::GUI::TimerType::minute);
        b.getButton = engine::GameObject::Create("Plus").AddComponent<engine::Selectable>();
    });
    EXPECT_EQ(bar->quantityText->text, "3/3");
    EXPECT_FALSE(bar->getButton->interactable);
    ASSERT_TRUE(hearts->TryConsume(1));
    // No frame has run since TryConsume, so the count and the button must follow the change itself
    // and not wait for an update.
    EXPECT_EQ(bar->quantityText->text, "2/3");
    EXPECT_TRUE(bar->getButton->interactable);
    Frames(2);
    ASSERT_NE(bar->HeartTimer->CountDownText(), nullptr);
    // The fake clock stands still while frames run, so the countdown still shows the full 60 s.
    EXPECT_EQ(bar->HeartTimer->CountDownText()->text, "01:00");
    // The ad's unit.
    bar->GetMore();
    Frames(3);
    EXPECT_EQ(bar->quantityText->text, "3/3");
}

TEST_F(InventoryBarTest, LimitedBarWithoutRefillTimeNeverLoops) {
    auto broken = Hearts(3, 0, 1);
    // The capture starts before the bar is added, so that messages logged during its setup are
    // seen too.
    engine::LogCapture log;
    LimitedInventoryBar* bar = Add<LimitedInventoryBar>("Bar", nullptr, [&](LimitedInventoryBar& b) {
        b.inventoryData = broken;
        b.quantityText = engine::GameObject::Create("Count").AddComponent<engine::Text>();
        b.HeartTimer = engine::GameObject::Create("Timer").AddComponent<KeloExtension::GUI::Timer>();
    });
    EXPECT_TRUE(log.Contains("never refills"));
    Frames(30);
    EXPECT_EQ(bar->quantityText->text, "1/3");
    EXPECT_FALSE(bar->HeartTimer->GetGameObject().ActiveSelf());
    // With a refill time of 0, thirty frames may log the calculation once at most; a higher count
    // would mean the bar keeps restarting it.
    EXPECT_LT(log.Count("Calculate heart"), 2);
}

TEST_F(InventoryBarTest, GiftBoxSpendsAGiftForCoins) {
    auto gifts = Hearts(3, 900, 1);
    GiftBoxButtonQv* box = Add<GiftBoxButtonQv>("Box", nullptr, [&](GiftBoxButtonQv& b) {
        b.cost.Temporaries = {{{gifts, 1}}};
        b.coinReward = 50;
        b.button = engine::GameObject::Create("Button").AddComponent<engine::Selectable>();
    });
    // Starts the balance from a known 0, so that the 50 checked below is exactly one reward.
    DataManagerQv::SetCoin(0);
    EXPECT_TRUE(box->button->interactable);
    EXPECT_TRUE(box->Open());
    EXPECT_EQ(DataManagerQv::Coin(), 50);
    EXPECT_EQ(gifts->Quantity(), 0);
    EXPECT_FALSE(box->button->interactable);
    // With no gift left, opening again must fail and pay nothing, even when called directly and
    // not through the disabled button.
    EXPECT_FALSE(box->Open());
    EXPECT_EQ(DataManagerQv::Coin(), 50);
}

}  // namespace
