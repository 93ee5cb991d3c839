/*
 * Tells which items the player has by walking OwnedItems(), which reads the stored counts as it
 * goes, and keeps the item in hand as an ID.
 */
#include "game/data/ListItemDataZ.h"

#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

std::string ListItemDataZ::HoldingID() {
    return SaveExtension::GetString(keyHoldingItemKey(), "");
}
void ListItemDataZ::SetHoldingID(const std::string& id) {
    SaveExtension::SetString(keyHoldingItemKey(), id);
}

bool ListItemDataZ::Owned(const ItemDataZ& item) const {
    for (const auto& owned : OwnedItems()) {
        if (owned->HasSameID(item)) return true;
    }
    return false;
}

std::shared_ptr<ItemDataZ> ListItemDataZ::GetOwnedItem() const {
    // Returns on the first pass; the filter has already dropped empty entries.
    for (const auto& owned : OwnedItems()) return owned;
    return nullptr;
}
