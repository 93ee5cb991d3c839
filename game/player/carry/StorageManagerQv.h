#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/graphic/CharacterTypes.h"

namespace engine {
class Transform;
}
class BackPackQv;
class BossQv;
class ItemDataZ;
class ItemHolderQv;
class ItemQv;

// What the player carries: one item in the hand, any number on the back, and the rules that
// decide where a newly taken item goes, which item is in the hand when a world object asks for
// one, and what happens when an item's stock runs out. The saved quantities of the item records
// are the inventory; the items here are their visible copies, rebuilt from the quantities by
// Init() on every data load. Sits on a child of the player.
class StorageManagerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Empties hand and back (recycled), then one copy per owned item of the current world: the
    // saved hand item and must-hold items go to the hand (the later one in the item list wins,
    // the earlier goes to the back), the others onto the back. Nothing without a current world.
    void Init();
    // Takes an item: Replace items take the hand (the old one to the back), others CheckHold.
    void Collect(ItemQv* item);
    // An empty hand holds it; otherwise it hops onto the back.
    void CheckHold(ItemQv* item);
    // The hand item hops onto the back, then `item` is held.
    void ReplaceHolding(ItemQv* item);
    // The hand item (if any) hops onto the back.
    void StoreAllInBackpack();
    // Puts a carried copy of `record` in the hand (the hand item goes to the top of the back);
    // true when the hand holds one afterwards, false (nothing changed) when none is carried.
    bool HoldIfContain(const ItemDataZ& record);
    // HoldIfContain for each record in order; true at the first success.
    bool HoldIfContain(const std::vector<std::shared_ptr<ItemDataZ>>& records);
    // An empty hand takes the top item of the back.
    void HoldBackPackItem();
    // The hand item's record gives up one (see ItemHolderQv::Consume).
    void ConsumeHoldingItem();
    // The hand item has `record`'s id.
    bool HasItem(const ItemDataZ& record) const;
    // The hand item taken out (not recycled); may be null.
    ItemQv* PopHolding();
    // Recycles hand and back.
    void ClearItem();
    // The hand item's attachments attack the boss.
    void Attack(BossQv& boss);
    // Both places move to the new model's anchors (null: the storage's own objects).
    void SetNewSlot(engine::Transform* handSlot, engine::Transform* backPackSlot);
    void ClearSlot() { SetNewSlot(nullptr, nullptr); }

    // The hand item's CarryType, Normal with an empty hand.
    CarryType CarryingType() const;
    ItemHolderQv* Holder() const { return holder.Get(); }
    BackPackQv* Backpack() const { return backpack.Get(); }
    ItemQv* HoldingItem() const;

    engine::Ref<BackPackQv> backpack;
    engine::Ref<ItemHolderQv> holder;
    engine::Event<> OnChangeHolding;

private:
    void OnItemConsume(ItemDataZ& record, int newQuantity);
    // A copy of `record`'s template under this object, its Data set; null without a template.
    ItemQv* Spawn(const std::shared_ptr<ItemDataZ>& record);

    engine::Subscription consumeSub_, holdingSub_;
};
