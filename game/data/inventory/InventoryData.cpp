/*
 * Keeps the count only in the store and saves it before raising the event, so listeners that call
 * Quantity() read the new value.
 */
#include "game/data/inventory/InventoryData.h"

#include "engine/core/Fields.h"
#include "game/data/SaveExtension.h"

void InventoryData::Fields(engine::FieldVisitor& v) {
    BaseData::Fields(v);
    v("defaultQuantity", defaultQuantity);
}

int InventoryData::Quantity() const {
    return KeloExtension::SaveExtension::GetInt(QUANTITY_KEY + ID, defaultQuantity);
}

void InventoryData::SaveQuantity(int q) {
    KeloExtension::SaveExtension::SetInt(QUANTITY_KEY + ID, q);
}

void InventoryData::AddQuantity(int q) {
    SaveQuantity(Quantity() + q);
    OnChangeQuantity.Raise(this, true);
}

void InventoryData::SetQuantity(int q) {
    SaveQuantity(q);
    OnChangeQuantity.Raise(this, true);
}

bool InventoryData::TryConsume(int q) {
    const int before = Quantity();
    if (before < q) return false;
    // With 5 held and q = 2, 3 is saved and the hook receives 5, so a subclass can tell what level
    // was left.
    SaveQuantity(before - q);
    OnComsume(before);
    OnChangeQuantity.Raise(this, false);
    return true;
}
