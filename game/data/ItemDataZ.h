#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "game/data/BaseData.h"

// A kind of collectable item. The held count, "item_quantity_" + ID, is the real inventory;
// carried objects are only its visible copies.
class ItemDataZ : public BaseData {
public:
    void Fields(engine::FieldVisitor& v) override;

    std::string QuantityKey() const { return "item_quantity_" + ID; }
    // Held count (default 0); setting raises no event.
    int Quantity() const;
    void SetQuantity(int value);
    // Adds `quantity`, then raises OnCollect(item, quantity).
    void Collect(int quantity);
    // Always true with InfinityQuantity (nothing changes, no event). Otherwise false, changing
    // nothing, when fewer than `quantity` are held; else subtracts, raises OnConsume(item, new
    // count) and returns true.
    bool Consume(int quantity);
    // Held counts survive a world reset: nothing to do.
    void ResetData() override {}

    std::shared_ptr<engine::Template> ItemTemplate;  // the carried-item template; may be empty
    bool mustHold = false;                           // carrying logic: goes to the hand
    bool Holdable = true;                            // can be taken in the hand
    bool InfinityQuantity = true;                    // consuming never lowers the count

    static inline engine::Event<ItemDataZ*, int> OnCollect;  // the item, the amount collected
    static inline engine::Event<ItemDataZ*, int> OnConsume;  // the item, the new held count
};
