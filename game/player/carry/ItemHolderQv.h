#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/carry/ItemStorageQv.h"

class ItemQv;

// The player's hand: zero or one item. What it holds is saved as the item list's
// "holding_item_id", so the next start puts the same item back in the hand.
class ItemHolderQv : public ItemStorageQv {
public:
    // Recycles what the hand held, then holds `item` (nothing for an empty one); saves its id and
    // raises OnChangeHoldingItem. Callers that keep the old item move it away first.
    void Hold(ItemQv* item);
    // Recycles the held item, empties the hand, saves an empty id, raises the event.
    void ClearItems();
    // Takes the held item out (returned, not recycled; may be null); the saved id stays.
    ItemQv* Pop();
    // The held item's record gives up one; when that was its last, the hand is cleared, unless
    // the consumption already put another item there (a must-hold item from the back).
    void Consume();
    void UpdateSlot() override;

    ItemQv* HoldingItem() const { return holdingItem.Get(); }
    bool IsHoldingItem() const { return HoldingItem() != nullptr; }

    engine::Ref<ItemQv> holdingItem;
    engine::Event<> OnChangeHoldingItem;
};
