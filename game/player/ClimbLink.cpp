/*
 * Exposes the climb's kind and top point as authored fields.
 */
#include "game/player/ClimbLink.h"

#include "engine/core/Transform.h"

void ClimbLink::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("ClimbType", ClimbType);
    v("ClimbPoint", ClimbPoint);
}
