#pragma once

#include <memory>
#include <ranges>
#include <string>

#include "game/data/ItemDataZ.h"
#include "game/data/ListBaseData.h"

// The game's item list, and which item is in the player's hand.
class ListItemDataZ : public ListBaseData<ItemDataZ> {
public:
    static std::string keyHoldingItemKey() { return "holding_item_id"; }
    // The held item's ID (default "").
    static std::string HoldingID();
    static void SetHoldingID(const std::string& id);
    // The entry with HoldingID, or nullptr.
    std::shared_ptr<ItemDataZ> HoldingData() const { return GetData(HoldingID()); }

    // The entries held at least once, in order; counts are read as the range is walked.
    auto OwnedItems() const {
        return Datas | std::views::filter([](const std::shared_ptr<ItemDataZ>& item) {
                   return item && item->Quantity() > 0;
               });
    }
    // Whether an item with the same ID is among OwnedItems().
    bool Owned(const ItemDataZ& item) const;
    // The first entry held at least once, or nullptr.
    std::shared_ptr<ItemDataZ> GetOwnedItem() const;
};
