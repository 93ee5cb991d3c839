/*
 * Spawns a hat model from the pool on the slot the hat record names and remembers it in
 * currentHat, so that it can be recycled before the next one. ChangeHat takes the old hat off
 * first, so each early exit leaves no hat on, not the previous one.
 */
#include "game/player/graphic/HatManagerQv.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/HatDataZ.h"
#include "game/util/PoolObjects.h"

void HatManagerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("slots", slots);
}

void HatManagerQv::RemoveHat() {
    if (auto* hat = currentHat.Get()) hat->Recycle();
    currentHat.Reset();
}

KeloExtension::RecyclableObject* HatManagerQv::ChangeHat(const HatDataZ& data) {
    RemoveHat();
    if (!data.ModelTemplate) return nullptr;
    // With two slots only 0 and 1 pass; the range is tested before slots is indexed.
    if (data.Slot < 0 || data.Slot >= static_cast<int>(slots.size()) || !slots[data.Slot]) {
        engine::Log::Warning(engine::Str("HatManagerQv: no slot ", data.Slot, " on '", GetGameObject().Name(),
                                         "' for hat '", data.ID, "'"));
        return nullptr;
    }
    auto* pool = KeloExtension::PoolObjects::Ins();
    if (!pool) return nullptr;
    auto* hat = pool->Spawn<KeloExtension::RecyclableObject>(data.ModelTemplate, slots[data.Slot].Get());
    if (!hat) return nullptr;
    hat->GetTransform().SetLocalScale(glm::vec3(1));
    currentHat = hat;
    return hat;
}
