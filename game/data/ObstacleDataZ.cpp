/*
 * Tracks which needed items an obstacle has been given, with one stored flag per pair of obstacle
 * and item, so giving an item to one obstacle leaves it needed by another. The counts and lists
 * are worked out from those flags on each call.
 */
#include "game/data/ObstacleDataZ.h"

#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

bool ObstacleDataZ::IsConsumed(const std::string& foodID) const {
    return SaveExtension::GetBool(GetConsumeKey(foodID), false);
}

int ObstacleDataZ::ConsumedCount() const {
    int count = 0;
    for (const auto& item : Datas) {
        if (item && IsConsumed(item->ID)) ++count;
    }
    return count;
}

bool ObstacleDataZ::HasNeededItem() const {
    for (const auto& item : Datas) {
        if (item && !IsConsumed(item->ID)) return true;
    }
    return false;
}

std::vector<std::shared_ptr<ItemDataZ>> ObstacleDataZ::NeededItems() const {
    std::vector<std::shared_ptr<ItemDataZ>> needed;
    for (const auto& item : Datas) {
        if (item && !IsConsumed(item->ID)) needed.push_back(item);
    }
    return needed;
}

bool ObstacleDataZ::Consume(ItemDataZ& itemData) {
    // The item is taken first, so a refusal leaves the flag untouched. An item with
    // InfinityQuantity is accepted even at a count of 0.
    if (!itemData.Consume(1)) return false;
    Consume(itemData.ID);
    return true;
}

void ObstacleDataZ::Consume(const std::string& foodID) {
    SaveExtension::SetBool(GetConsumeKey(foodID), true);
}

void ObstacleDataZ::ResetData() {
    // Clears the flags only; items already taken are not handed back.
    for (const auto& item : Datas) {
        if (item) SaveExtension::SetBool(GetConsumeKey(item->ID), false);
    }
}
