/*
 * Holds the flag that says whether a chest's content is awake, set at start or by Activate.
 */
#include "game/world/interact/ChestItemQv.h"

void ChestItemQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("autoActivate", autoActivate);
    v("isActivated", isActivated);
}

void ChestItemQv::Start() {
    if (autoActivate) isActivated = true;
}
