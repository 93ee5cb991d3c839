/*
 * Maps a vehicle's authored settings to named fields, on top of those of BaseData.
 */
#include "game/data/VehicleDataZ.h"

#include "engine/core/Fields.h"

void VehicleDataZ::Fields(engine::FieldVisitor& v) {
    BaseData::Fields(v);
    v("Type", Type);
    v("Slot", Slot);
    v("Model", Model);
    v("AlwayTurnOn", AlwayTurnOn);
    v("IsFly", IsFly);
    v("Price", Price);
    v("TimeUse", TimeUse);
}
