#include "engine/animation/AnimationEventRelay.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/StateDataZ.h"
#include "game/player/carry/CarryTestSupport.h"
#include "game/player/carry/InventoryItemUIQv.h"
#include "game/player/carry/InventoryUIQv.h"
#include "game/player/carry/ItemCreatorQv.h"
#include "game/ui/widgets/JumpIcon.h"

namespace carry_test {
namespace {

class CreatorAndBarTest : public CarryTest {
public:
    // An item creator for A, saved as "creator_a", with a hint.
    ItemCreatorQv* Creator(bool needAction) {
        engine::GameObject& go = engine::GameObject::Create("Creator");
        go.SetActive(false);
        go.GetTransform().SetPosition({2, 0, 0});
        auto* c = go.AddComponent<ItemCreatorQv>();
        c->lockData = lock;
        c->itemData = Record("A");
        c->autoActivate = true;
        c->needCollectAction = needAction;
        c->guide = engine::Ref<engine::GameObject>(&engine::GameObject::Create("Hint", &go.GetTransform()));
        go.SetActive(true);
        Frames(1);
        return c;
    }
    // The play screen's inventory bar, built as its template builds it.
    InventoryUIQv* Bar() {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& go = engine::GameObject::Create("Storage", &canvas.GetTransform());
        go.SetActive(false);
        go.AddComponent<engine::RectTransform>()->sizeDelta = {900, 140};
        engine::GameObject& parent = engine::GameObject::Create("Items", &go.GetTransform());
        auto* parentRect = parent.AddComponent<engine::RectTransform>();
        auto* bar = go.AddComponent<InventoryUIQv>();
        bar->itemParent = engine::Ref<engine::RectTransform>(parentRect);
        bar->itemTemplate = engine::Resources::Load<engine::Template>("Prefabs/UI/InventoryItem");
        bar->iconTemplate = engine::Resources::Load<engine::Template>("Prefabs/UI/ItemJumpIcon");
        go.SetActive(true);
        return bar;
    }
    std::string Shown(InventoryUIQv& bar) {
        std::string s;
        for (const auto& e : bar.items) {
            s += (s.empty() ? "" : " ") + e->data->ID + ":" + e->quantityText->text;
        }
        return s;
    }
    static int FlyingIcons(InventoryUIQv& bar) {
        return static_cast<int>(bar.GetGameObject().GetComponentsInChildren<JumpIcon>().size());
    }

    std::shared_ptr<StateDataZ> lock = game_test::MakeRecord<StateDataZ>("creator_a");
};

// An item creator hands its item over once: with the pick-up action at the action's moment,
// saved at once, and a creator that gave its item spawns nothing again, also after a restart.
TEST_F(CreatorAndBarTest, AnItemCreatorGivesItsItemOnceAndRemembersIt) {
    ItemCreatorQv* creator = Creator(true);
    ItemQv* lying = creator->createdItem.Get();
    ASSERT_NE(lying, nullptr);
    EXPECT_EQ(lying->GetTransform().Parent(), &creator->GetTransform());
    EXPECT_TRUE(creator->guide->ActiveSelf());

    creator->OnPlayerStay(*player);
    ASSERT_TRUE(characterAnimator->IsDoingAction);
    EXPECT_EQ(Record("A")->Quantity(), 0) << "nothing is taken before the action's moment";
    creator->OnPlayerStay(*player);  // the next stay call while the action plays changes nothing
    characterAnimator->eventTrigger->OnAnimationEvent("Action");
    EXPECT_EQ(Record("A")->Quantity(), 1);
    EXPECT_EQ(HandID(), "A");
    EXPECT_EQ(hand->HoldingItem(), lying);
    EXPECT_TRUE(lock->IsUnlocked());
    EXPECT_FALSE(creator->guide->ActiveSelf());
    Frames(70);
    creator->OnPlayerStay(*player);
    EXPECT_FALSE(characterAnimator->IsDoingAction) << "a taken item is not offered again";
    EXPECT_EQ(Record("A")->Quantity(), 1);

    ItemCreatorQv* again = Creator(false);  // the same record, as the next start builds it
    EXPECT_EQ(again->createdItem.Get(), nullptr);
    EXPECT_FALSE(again->guide->ActiveSelf());
    again->OnPlayerStay(*player);
    EXPECT_EQ(Record("A")->Quantity(), 1);
}

// Without the action the item is taken at once; a creator in a closed chest waits.
TEST_F(CreatorAndBarTest, ACreatorInAClosedChestWaitsThenGivesAtOnce) {
    ItemCreatorQv* creator = Creator(false);
    creator->isActivated = false;
    creator->OnPlayerStay(*player);
    EXPECT_EQ(Record("A")->Quantity(), 0);
    creator->Activate();
    creator->OnPlayerStay(*player);
    EXPECT_FALSE(characterAnimator->IsDoingAction);
    EXPECT_EQ(Record("A")->Quantity(), 1);
    EXPECT_EQ(HandID(), "A");
}

// The bar: built from the saved quantities of the world's items, an entry per collected item,
// the picture flying in and the entry bouncing when it lands, entries going when their item runs
// out, everything gone on a restart. Rebuilds recycle their entries, so an old entry is never
// touched by a later event.
TEST_F(CreatorAndBarTest, TheInventoryBarFollowsTheSavedQuantities) {
    Record("B")->SetQuantity(2);
    InventoryUIQv* bar = Bar();
    Frames(1);
    bar->InitItems();
    EXPECT_EQ(Shown(*bar), "B:2");
    InventoryItemUIQv* old = bar->items.front().Get();
    bar->InitItems();
    EXPECT_EQ(Shown(*bar), "B:2");
    EXPECT_TRUE(old->IsInPool() || old == bar->items.front().Get()) << "the old entry was recycled";

    Take("A");
    EXPECT_EQ(Shown(*bar), "B:2 A:1");
    InventoryItemUIQv* entryA = bar->Find(*Record("A"));
    ASSERT_NE(entryA, nullptr);
    EXPECT_EQ(FlyingIcons(*bar), 1);
    float biggest = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        biggest = std::max(biggest, entryA->GetTransform().LocalScale().x);
    }
    EXPECT_EQ(FlyingIcons(*bar), 0) << "the icon is back in the pool";
    EXPECT_GT(biggest, 1.05f) << "the entry bounced when the icon landed";

    Record("B")->Consume(1);
    EXPECT_EQ(Shown(*bar), "B:1 A:1");
    Record("B")->Consume(1);
    EXPECT_EQ(Shown(*bar), "A:1");
    GameplayManagerQv::OnRestart.Raise();
    EXPECT_EQ(Shown(*bar), "");
    EXPECT_TRUE(entryA->IsInPool());
    Record("A")->Collect(1);  // later events only reach new entries
    EXPECT_EQ(Shown(*bar), "A:2");
}

}  // namespace
}  // namespace carry_test
