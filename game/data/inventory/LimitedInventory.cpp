/*
 * Refills a capped resource from elapsed UTC time instead of a running timer. Consuming from a
 * full stock saves a start time, and Refill() later turns the whole periods since then into units.
 * Progress therefore depends on Refill() being called, but not on how often.
 */
#include "game/data/inventory/LimitedInventory.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

void LimitedInventory::Fields(engine::FieldVisitor& v) {
    InventoryData::Fields(v);
    v("MaxQuantity", MaxQuantity);
    v("TimeRefill", TimeRefill);
}

engine::DateTime LimitedInventory::CountdownStart() const {
    const std::string key = START_KEY + ID;
    const engine::DateTime now = engine::DateTime::UtcNow();
    if (SaveExtension::GetString(key).empty()) return now;
    return SaveExtension::GetDateTime(key, now).ToUniversalTime();
}

void LimitedInventory::SetCountdownStart(const engine::DateTime& start) {
    SaveExtension::SetDateTime(START_KEY + ID, start);
}

int LimitedInventory::Refill() {
    if (IsFull() || TimeRefill <= 0) return 0;
    const engine::DateTime start = CountdownStart();
    const int64_t elapsed =
        std::max<int64_t>(0, engine::DateTime::UtcNow().TicksSince(start) / engine::DateTime::TicksPerSecond);
    const int64_t units = elapsed / TimeRefill;
    if (units > 0) {
        SaveQuantity(static_cast<int>(std::min<int64_t>(Quantity() + units, MaxQuantity)));
        // Advances by whole periods only, keeping the remainder: with TimeRefill 60 and 150 s
        // elapsed, 2 units are due, the start moves 120 s and 30 s remain.
        SetCountdownStart(start.AddSeconds(static_cast<double>(units * TimeRefill)));
        OnChangeQuantity.Raise(this, true);
    }
    return static_cast<int>(std::max<int64_t>(0, TimeRefill - elapsed % TimeRefill));
}

void LimitedInventory::OnComsume(int before) {
    // Below the maximum a countdown is already running, and restarting it would discard its
    // progress.
    if (before >= MaxQuantity) SetCountdownStart(engine::DateTime::UtcNow());
}
