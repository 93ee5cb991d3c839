/*
 * Keeps an item's held count in the preferences store rather than in the object, so records with
 * the same ID share one count. Collect and Consume write the new count before raising their event,
 * so a listener that asks Quantity() sees it.
 */
#include "game/data/ItemDataZ.h"

#include "engine/core/Fields.h"
#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

void ItemDataZ::Fields(engine::FieldVisitor& v) {
    BaseData::Fields(v);
    v("ItemTemplate", ItemTemplate);
    v("mustHold", mustHold);
    v("Holdable", Holdable);
    v("InfinityQuantity", InfinityQuantity);
}

int ItemDataZ::Quantity() const {
    return SaveExtension::GetInt(QuantityKey(), 0);
}
void ItemDataZ::SetQuantity(int value) {
    SaveExtension::SetInt(QuantityKey(), value);
}

void ItemDataZ::Collect(int quantity) {
    SetQuantity(Quantity() + quantity);
    OnCollect.Raise(this, quantity);
}

bool ItemDataZ::Consume(int quantity) {
    if (InfinityQuantity) return true;
    int held = Quantity();
    if (held < quantity) return false;
    SetQuantity(held - quantity);
    // Sends what remains, whereas OnCollect sends the amount added: with 5 held, Consume(2) raises
    // 3.
    OnConsume.Raise(this, held - quantity);
    return true;
}
