/*
 * Resolves the anchor anew on each call, so emptying `slot` falls back to the storage's own
 * transform.
 */
#include "game/player/carry/ItemStorageQv.h"

#include "engine/core/Transform.h"

void ItemStorageQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("slot", slot);
}

engine::Transform* ItemStorageQv::Slot() const {
    engine::Transform* s = slot.Get();
    return s ? s : &GetTransform();
}
