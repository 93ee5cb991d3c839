#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/carry/ItemStorageQv.h"

class ItemQv;

// The player's back: carried items stacked upward in the order they came, bottom first.
// Item i sits `distance` × i above the slot, at its own backPackConfig's x and z.
class BackPackQv : public ItemStorageQv {
public:
    void Fields(engine::FieldVisitor& v) override;

    // The animated arrival: a soft vibration, the collect sound, OnCollectItem, then the item
    // hops onto the top of the stack (jumpPower high, 0.4 s) and turns to its back pose (0.3 s).
    void Collect(ItemQv* item);
    // The instant arrival: onto the top of the stack, every item in its pose.
    void AddItem(ItemQv* item);
    // Every item at its height; with `resetRotation` also its angles and scale.
    void Reorder(bool resetRotation);
    // The lowest item with that record id, taken out (the rest close up); null when none.
    ItemQv* TryPop(const std::string& id);
    // The top item taken out, or null.
    ItemQv* PopLast();
    // Every item taken out, bottom first.
    std::vector<ItemQv*> PopAll();
    // The stack becomes `items` (in that order), each in its pose.
    void Collect(const std::vector<ItemQv*>& items);
    // TryPop(id), recycled.
    void Delete(const std::string& id);
    void UpdateSlot() override;
    // Recycles every item.
    void ClearItems();

    bool CanPop() const { return !collectedItems.empty(); }
    int Count() const { return static_cast<int>(collectedItems.size()); }
    // Items taken out elsewhere (recycled, destroyed with a scene) are dropped first.
    const std::vector<engine::Ref<ItemQv>>& Items();

    float distance = 0.35f;   // vertical spacing of the stack [m]
    float jumpPower = 0.6f;   // height of the hop onto the stack [m, in the slot's space]
    std::vector<engine::Ref<ItemQv>> collectedItems;
    engine::Event<> OnCollectItem;

private:
    void DropGone();
};
