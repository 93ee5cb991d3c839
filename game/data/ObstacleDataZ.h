#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/ItemDataZ.h"
#include "game/data/ListBaseData.h"

// An obstacle that needs items (a creature to feed...): Datas are the items it needs, one of
// each. Per item, "consume_by_" + obstacle ID + "_" + item ID remembers that it was given.
class ObstacleDataZ : public ListBaseData<ItemDataZ> {
public:
    std::string GetConsumeKey(const std::string& itemID) const { return "consume_by_" + ID + "_" + itemID; }
    bool IsConsumed(const std::string& foodID) const;
    int ConsumedCount() const;
    // Some needed item has not been given yet.
    bool HasNeededItem() const;
    // The needed items not given yet, in order.
    std::vector<std::shared_ptr<ItemDataZ>> NeededItems() const;
    // Takes one of the item from the player and, only when that succeeded, marks it given.
    // Returns whether it was given.
    bool Consume(ItemDataZ& itemData);
    // Marks the item given without taking anything.
    void Consume(const std::string& foodID);
    // Every needed item not given.
    void ResetData() override;
};
