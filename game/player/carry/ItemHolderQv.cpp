#include "game/player/carry/ItemHolderQv.h"

#include "engine/core/Ref.h"
#include "game/data/ItemDataZ.h"
#include "game/data/ListItemDataZ.h"
#include "game/player/carry/ItemQv.h"

void ItemHolderQv::Hold(ItemQv* item) {
    if (!item) return;
    ClearItems();
    holdingItem = engine::Ref<ItemQv>(item);
    item->BeHold(Slot());
    ListItemDataZ::SetHoldingID(item->Data ? item->Data->ID : std::string());
    OnChangeHoldingItem.Raise();
}

void ItemHolderQv::ClearItems() {
    ItemQv* item = HoldingItem();
    if (!item) return;
    holdingItem.Reset();
    item->Recycle();
    ListItemDataZ::SetHoldingID("");
    OnChangeHoldingItem.Raise();
}

ItemQv* ItemHolderQv::Pop() {
    ItemQv* item = HoldingItem();
    holdingItem.Reset();
    OnChangeHoldingItem.Raise();
    return item;
}

void ItemHolderQv::Consume() {
    ItemQv* item = HoldingItem();
    if (!item || !item->Data) return;
    std::shared_ptr<ItemDataZ> record = item->Data;
    record->Consume(1);
    // The consume event may already have emptied the hand and put a must-hold item from the back
    // in it: clear only when the hand still holds the record that ran out.
    ItemQv* now = HoldingItem();
    if (record->Quantity() <= 0 && now && now->Data && now->Data->HasSameID(*record)) ClearItems();
}

void ItemHolderQv::UpdateSlot() {
    if (ItemQv* item = HoldingItem()) item->BeHold(Slot());
}
