/*
 * Checks where carried items end up: in the hand, on the back or nowhere, and which record id is
 * saved as the held one. The first test runs a table of rows, each acting on the fixture through
 * its records and storage, and resets the state the rows share before each one. The second follows
 * two copies through the pool and the hand's change event to the animator.
 */
#include <functional>
#include <set>

#include "game/player/carry/CarryTestSupport.h"

namespace carry_test {
namespace {

// The storage rules, one row each: a starting inventory, one operation, where everything is
// afterwards. Quantities are held counts of the records; the copies are what the player shows.
struct StorageCase {
    const char* name;
    // Gets the fixture as an argument, so the lambdas capture nothing and reach its public
    // members.
    std::function<void(CarryTest&)> act;
    // "" means an empty hand; the saved holding id is compared with this same string.
    const char* hand;  // the hand's record id afterwards
    const char* back;  // the back's record ids, bottom first
};

TEST_F(CarryTest, StorageRules) {
    const StorageCase cases[] = {
        {"an empty hand holds the first item", [](CarryTest& t) { t.Take("A"); }, "A", ""},
        {"a second item goes onto the back", [](CarryTest& t) { t.Take("A"), t.Take("B"); }, "A", "B"},
        {"a Replace item takes the hand, the old one goes onto the back",
         [](CarryTest& t) { t.Take("A"), t.Take("B", true); }, "B", "A"},
        {"an item asked for comes from the back, the hand item goes on top",
         [](CarryTest& t) {
             // Taken in this order, A is held and the back reads "B C". Pulling B out leaves C,
             // and A lands on top: "C A".
             t.Take("A"), t.Take("B"), t.Take("C");
             EXPECT_TRUE(t.storage->HoldIfContain(*t.Record("B")));
         },
         "B", "C A"},
        {"asking for an item not carried changes nothing",
         [](CarryTest& t) {
             t.Take("A"), t.Take("B");
             EXPECT_FALSE(t.storage->HoldIfContain(*t.Record("C")));
         },
         "A", "B"},
        {"the hand item's last one used: a must-hold item comes from the back and stays",
         [](CarryTest& t) {
             // Each Take adds one to the quantity, so a single use brings A to 0 and frees the
             // hand for M.
             t.Take("A"), t.Take("M");
             t.storage->ConsumeHoldingItem();
             EXPECT_EQ(t.Record("A")->Quantity(), 0);
         },
         "M", ""},
        {"the hand item's last one used without a must-hold item empties the hand",
         [](CarryTest& t) {
             t.Take("A"), t.Take("B");
             t.storage->ConsumeHoldingItem();
         },
         "", "B"},
        {"an item on the back running out leaves the back",
         [](CarryTest& t) {
             t.Take("A"), t.Take("B"), t.Take("C");
             // Consumes through the record, not the storage, so the back has to follow the
             // record's own change.
             EXPECT_TRUE(t.Record("B")->Consume(1));
         },
         "A", "C"},
        {"one of two used leaves the copy where it is",
         [](CarryTest& t) {
             // The second Collect goes to the record alone: the quantity is 2 with one copy shown,
             // and one use leaves 1.
             t.Take("A"), t.Record("A")->Collect(1);
             t.storage->ConsumeHoldingItem();
         },
         "A", ""},
        {"rebuilt from the saved values: the saved hand item in the hand, the others on the back",
         [](CarryTest& t) {
             // Only saved values are set and no copy is taken, so Init has to create all three.
             // B's quantity of 2 still gives one copy.
             t.Record("A")->SetQuantity(1), t.Record("B")->SetQuantity(2), t.Record("C")->SetQuantity(1);
             ListItemDataZ::SetHoldingID("B");
             t.storage->Init();
         },
         "B", "A C"},
        {"rebuilt with two hand candidates: the later one is held, the earlier is still carried",
         [](CarryTest& t) {
             // A is the saved hand item and M must be held. A comes first in the world's list, so
             // M displaces it onto the back.
             t.Record("A")->SetQuantity(1), t.Record("M")->SetQuantity(1);
             ListItemDataZ::SetHoldingID("A");
             t.storage->Init();
         },
         "M", "A"},
        {"a rebuild keeps the hand item in the hand",
         [](CarryTest& t) {
             t.Take("A"), t.Take("B");
             t.storage->Init();
         },
         "A", "B"},
        {"a rebuild leaves out what is no longer held",
         [](CarryTest& t) {
             t.Take("A"), t.Take("B");
             // B is neither the saved hand item nor must-hold, so the rebuild leaves it on the
             // back although the hand is free.
             t.Record("A")->SetQuantity(0);
             t.storage->Init();
         },
         "", "B"},
        {"a rebuild outside any world carries nothing",
         [](CarryTest& t) {
             t.Take("A");
             WorldDataZ::SetCurrentSource(nullptr);
             t.storage->Init();
         },
         "", ""},
    };
    for (const StorageCase& c : cases) {
        SCOPED_TRACE(c.name);
        storage->ClearItem();
        for (const auto& r : items->Datas) r->SetQuantity(0);
        ListItemDataZ::SetHoldingID("");
        // A row may have removed the world source; without this, rows after it would rebuild to
        // nothing.
        WorldDataZ::SetCurrentSource([w = world] { return w; });
        c.act(*this);
        EXPECT_EQ(HandID(), c.hand);
        EXPECT_EQ(BackIDs(), c.back);
        EXPECT_EQ(ListItemDataZ::HoldingID(), c.hand) << "the saved hand item follows the hand";
    }
}

// Copies are pooled: a rebuild hands its old copies back to the pool and takes them out again
// (no new objects), and the held item sets the character's carrying pose.
TEST_F(CarryTest, ARebuildReusesItsCopiesAndTheHeldItemSetsTheCarryingPose) {
    ItemQv* a = Take("A");
    a->CarryType = CarryType::CarryAnimal;
    // The carry type changed while A was already in the hand, so the event is raised here to make
    // the animator read it again.
    hand->OnChangeHoldingItem.Raise();
    EXPECT_EQ(characterAnimator->CarryingType, CarryType::CarryAnimal);
    a->CarryType = CarryType::Normal;
    ItemQv* b = Take("B");
    EXPECT_EQ(b->GetTransform().Parent(), back->Slot()) << "on the model's back anchor";
    storage->Init();  // A 1 (the saved hand item), B 1
    EXPECT_EQ(HandID(), "A");
    EXPECT_EQ(BackIDs(), "B");
    // Compared as a set because A and B share one template, so the pool may give either old object
    // to either record.
    std::set<ItemQv*> shown{hand->HoldingItem(), back->Items().front().Get()};
    EXPECT_EQ(shown, (std::set<ItemQv*>{a, b}));
    EXPECT_EQ(characterAnimator->CarryingType, CarryType::Normal);
    storage->ClearItem();
    EXPECT_TRUE(a->IsInPool());
    EXPECT_TRUE(b->IsInPool());
}

}  // namespace
}  // namespace carry_test
