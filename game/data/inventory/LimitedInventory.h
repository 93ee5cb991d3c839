#pragma once

#include "engine/core/DateTime.h"
#include "game/data/inventory/InventoryData.h"

// A resource capped at MaxQuantity that refills one unit every TimeRefill seconds of wall-clock
// time while below the cap. The countdown start is saved as a date-time under
// "TIME_START_COUNT_DOWN_KEY" + ID (missing or unreadable: now). A TimeRefill of 0 or less never
// refills.
class LimitedInventory : public InventoryData {
public:
    static constexpr const char* START_KEY = "TIME_START_COUNT_DOWN_KEY";

    void Fields(engine::FieldVisitor& v) override;

    bool IsFull() const { return Quantity() >= MaxQuantity; }
    // Adds the units earned since the countdown start (never past the cap), moves the start on by
    // them and answers the whole seconds until the next unit (0 when full or never refilling).
    int Refill();
    engine::DateTime CountdownStart() const;
    void SetCountdownStart(const engine::DateTime& start);

    int MaxQuantity = 5;
    int TimeRefill = 600;  // [s] per refilled unit

protected:
    // Consuming from the cap starts the countdown now, so the first unit takes its whole time.
    void OnComsume(int before) override;
};
