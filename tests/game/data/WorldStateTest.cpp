/*
 * Tests the saved state inside a world: item counts, the item in hand, what an obstacle has been
 * given, and a reset of the whole world. Items start from a helper that makes them countable, and
 * the fixture notes each consumption event as ID=count left. Obstacles draw on the same item
 * records, so giving an item changes both the player's count and the obstacle's own record. The
 * reset test fills in every kind of record first, to show which of them are cleared and which
 * survive.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "game/data/InteractDataZ.h"
#include "game/data/ItemDataZ.h"
#include "game/data/ListItemDataZ.h"
#include "game/data/ObstacleDataZ.h"
#include "game/data/StateDataZ.h"
#include "game/data/WorldDataZ.h"

using game_test::MakeRecord;

namespace {

class WorldStateTest : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        consumeSub_ = ItemDataZ::OnConsume.Subscribe([this](ItemDataZ* item, int count) {
            // The count passed along is what remains after the consumption, not the amount taken.
            consumed.push_back(item->ID + "=" + std::to_string(count));
        });
    }
    std::shared_ptr<ItemDataZ> Countable(const std::string& id, int held) {
        auto item = MakeRecord<ItemDataZ>(id);
        // A new record is infinite unless told otherwise, and then its held count does not limit
        // Consume, so it is switched off here.
        item->InfinityQuantity = false;
        item->SetQuantity(held);
        return item;
    }
    std::vector<std::string> consumed;

private:
    // Declared after consumed, so it is destroyed before the vector its callback writes to.
    engine::Subscription consumeSub_;
};

TEST_F(WorldStateTest, ConsumingFollowsTheHeldCount) {
    auto infinite = MakeRecord<ItemDataZ>("launcher");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(infinite->Consume(1));
    // Three uses succeed with nothing held, and the count stays at 0 instead of going negative.
    EXPECT_EQ(infinite->Quantity(), 0);

    auto key = Countable("key", 1);
    // Asking for 2 with 1 held is refused as a whole; nothing is taken.
    EXPECT_FALSE(key->Consume(2));
    EXPECT_EQ(key->Quantity(), 1);
    EXPECT_TRUE(key->Consume(1));
    EXPECT_EQ(key->Quantity(), 0);
    EXPECT_FALSE(key->Consume(1));

    EXPECT_EQ(consumed, (std::vector<std::string>{"key=0"}));  // never for the infinite item

    std::vector<int> collected;
    auto sub = ItemDataZ::OnCollect.Subscribe([&](ItemDataZ*, int amount) { collected.push_back(amount); });
    key->Collect(3);
    EXPECT_EQ(key->Quantity(), 3);
    EXPECT_EQ(collected, (std::vector<int>{3}));
}

TEST_F(WorldStateTest, ItemListTracksHeldItemsAndTheHand) {
    ListItemDataZ list;
    auto a = Countable("a", 0), b = Countable("b", 2), c = Countable("c", 1);
    // The list may contain null entries, which the queries below have to step over.
    list.Datas = {a, nullptr, b, c};

    std::vector<std::string> owned;
    for (const auto& item : list.OwnedItems()) owned.push_back(item->ID);
    EXPECT_EQ(owned, (std::vector<std::string>{"b", "c"}));
    // The first held item in list order, so b and not c.
    EXPECT_EQ(list.GetOwnedItem(), b);
    EXPECT_TRUE(list.Owned(*MakeRecord<ItemDataZ>("c")));  // by ID
    EXPECT_FALSE(list.Owned(*a));

    EXPECT_EQ(list.HoldingData(), nullptr);
    ListItemDataZ::SetHoldingID("c");
    EXPECT_EQ(list.HoldingData(), c);
    // An ID that matches no item gives null; unlike the item in use in a shop list, there is no
    // fall-back to the first entry.
    ListItemDataZ::SetHoldingID("gone");
    EXPECT_EQ(list.HoldingData(), nullptr);
}

TEST_F(WorldStateTest, ObstacleMarksAnItemGivenOnlyWhenThePlayerHadIt) {
    auto food = Countable("meat", 1), fruit = Countable("banana", 0);
    auto monster = MakeRecord<ObstacleDataZ>("monster");
    monster->Datas = {food, fruit};

    // Giving by item takes one from the player and marks it as given; the banana is still missing,
    // so the obstacle goes on needing something.
    EXPECT_TRUE(monster->Consume(*food));
    EXPECT_EQ(food->Quantity(), 0);
    EXPECT_TRUE(monster->HasNeededItem());
    EXPECT_EQ(monster->ConsumedCount(), 1);
    ASSERT_EQ(monster->NeededItems().size(), 1u);
    EXPECT_EQ(monster->NeededItems()[0], fruit);

    EXPECT_FALSE(monster->Consume(*fruit));  // none held: not given
    EXPECT_FALSE(monster->IsConsumed("banana"));
    EXPECT_TRUE(monster->HasNeededItem());

    // The overload taking an ID only sets the mark, without looking at the held count.
    monster->Consume(std::string("banana"));  // given without taking anything
    EXPECT_FALSE(monster->HasNeededItem());
    EXPECT_TRUE(monster->NeededItems().empty());
    // The mark is saved per pair, under a key made of the obstacle's ID and the item's ID.
    EXPECT_TRUE(engine::Prefs::HasKey("consume_by_monster_banana"));
}

TEST_F(WorldStateTest, WorldResetStartsItsRecordsOverButKeepsHeldItems) {
    auto world = MakeRecord<WorldDataZ>("w");
    auto room = MakeRecord<RoomDataZ>("w_room0");
    auto lever = MakeRecord<InteractDataZ>("lever");
    auto chest = MakeRecord<StateDataZ>("chest");
    auto food = Countable("meat", 3);
    auto monster = MakeRecord<ObstacleDataZ>("monster");
    // The monster and the world's item list share this one record, so the meat given below also
    // lowers the count checked after the reset.
    monster->Datas = {food};
    world->Datas = {room};
    world->SaveDatas = {lever};
    world->ItemCreators = {chest};
    world->Obstacles = {monster};
    world->Items = {food};

    room->Unlock();
    room->Own("");
    lever->SetIsInteracted(true);
    chest->Unlock();
    monster->Consume(*food);
    world->SetIsUnlocked(true);
    ListItemDataZ::SetHoldingID("meat");

    world->ResetData();

    EXPECT_FALSE(room->IsUnlocked());
    EXPECT_FALSE(room->IsOwned());
    EXPECT_FALSE(lever->IsInteracted());
    EXPECT_FALSE(chest->IsUnlocked());
    // The mark for the meat is gone, so the monster wants it again.
    EXPECT_TRUE(monster->HasNeededItem());
    // 3 held less the 1 given leaves 2: the reset neither refunds the meat nor empties the count.
    EXPECT_EQ(food->Quantity(), 2);
    EXPECT_EQ(ListItemDataZ::HoldingID(), "meat");
    // The world's own unlocked flag survives, although those of its rooms and creators are
    // cleared.
    EXPECT_TRUE(world->IsUnlocked());
}

}  // namespace
