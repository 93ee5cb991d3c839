/*
 * Extends the visited fields of a shop entry with the two a hat adds.
 */
#include "game/data/HatDataZ.h"

#include "engine/core/Fields.h"

void HatDataZ::Fields(engine::FieldVisitor& v) {
    ShopDataZ::Fields(v);
    v("Slot", Slot);
    v("ModelTemplate", ModelTemplate);
}
