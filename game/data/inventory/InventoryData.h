#pragma once

#include "engine/core/Event.h"
#include "game/data/BaseData.h"

// A counted resource that is not a world item (gift boxes, lives...): its quantity lives in the
// preferences store under "INVENTORY_QUANTITIES" + ID, defaultQuantity while nothing is saved.
class InventoryData : public BaseData {
public:
    static constexpr const char* QUANTITY_KEY = "INVENTORY_QUANTITIES";

    void Fields(engine::FieldVisitor& v) override;

    int Quantity() const;
    // Quantity += q; raises OnChangeQuantity(this, true).
    void AddQuantity(int q);
    // Quantity = q; raises OnChangeQuantity(this, true).
    void SetQuantity(int q);
    // Takes q when at least q are held: OnComsume(the quantity before), then
    // OnChangeQuantity(this, false), true. Otherwise nothing changes and the answer is false.
    bool TryConsume(int q);

    int defaultQuantity = 0;

    // The resource and whether it grew.
    static inline engine::Event<InventoryData*, bool> OnChangeQuantity;

protected:
    // After a consumption; `before` is the quantity held before it.
    virtual void OnComsume(int /*before*/) {}
    void SaveQuantity(int q);
};
