/*
 * Hangs pooled vehicle parts on a model's slot transforms, shows or hides those slots, and takes
 * the parts off when the model returns to its pool. SetVehicle clears the old vehicle, spawns a
 * part on each usable slot and then forces a show through ActiveVehicle; RemoveVehicle is the
 * common way out, used by both SetVehicle and OnRecycled. ActiveVehicle scales the slots, not the
 * parts, and vehicleActive remembers the state it last applied. It picks the slot list from
 * currentVehicle and does nothing while that is empty.
 */
#include "game/player/graphic/CharacterModelQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/HatManagerQv.h"
#include "game/util/PoolObjects.h"

namespace {
constexpr float kVehicleScaleTime = 0.3f;
}

void CharacterModelQv::Fields(engine::FieldVisitor& v) {
    RecyclableObject::Fields(v);
    v("animator", animator);
    v("jetpackSlots", jetpackSlots);
    v("normalVehicleSlots", normalVehicleSlots);
    v("footSlots", footSlots);
    v("hoverBikeSlots", hoverBikeSlots);
    v("graphics", graphics);
    v("DieSound", DieSound);
    v("BackPackSlot", BackPackSlot);
    v("HandSlot", HandSlot);
}

void CharacterModelQv::Awake() {
    if (!animator) animator = GetComponent<CharacterAnimatorQv>();
}

void CharacterModelQv::OnSpawn() {
    RecyclableObject::OnSpawn();
    if (auto* a = animator.Get()) a->SetState(AnimationState::Locomotion);
}

void CharacterModelQv::OnRecycled() {
    RemoveVehicle();
    if (auto* hats = GetComponent<HatManagerQv>()) hats->RemoveHat();
}

std::vector<engine::Ref<engine::Transform>>& CharacterModelQv::GetVehicleSlots(VehicleSlot slot) {
    switch (slot) {
        case VehicleSlot::Normal:
            return normalVehicleSlots;
        case VehicleSlot::Jetpack:
            return jetpackSlots;
        case VehicleSlot::HoverBike:
            return hoverBikeSlots;
        default:
            return footSlots;
    }
}

void CharacterModelQv::SetVehicle(const std::shared_ptr<VehicleDataZ>& vehicle) {
    // Must come first: it can set the animator to Foot, which would undo the new vehicle's type if
    // it ran after ChangeVehicle.
    RemoveVehicle();
    if (!vehicle) return;
    currentVehicle = vehicle;
    if (auto* a = animator.Get()) a->ChangeVehicle(vehicle->Type);
    auto* pool = KeloExtension::PoolObjects::Ins();
    for (auto& slot : GetVehicleSlots(vehicle->Slot)) {
        engine::Transform* t = slot.Get();
        if (!t || !pool) continue;
        auto* part = pool->Spawn<KeloExtension::RecyclableObject>(vehicle->Model, t);
        if (!part) continue;
        part->GetTransform().SetLocalScale(glm::vec3(1));
        vehicleModels.emplace_back(part);
    }
    // A pooled model may come back with its slots hidden (it was climbing when recycled): show
    // the new vehicle now, with its scale-in.
    vehicleActive = false;
    ActiveVehicle(true);
}

void CharacterModelQv::RemoveVehicle() {
    // Read before the fields it tests are cleared. Without a vehicle the tweens and the animator
    // are left alone, as when a model is recycled after its vehicle was already removed.
    const bool had = currentVehicle != nullptr || !vehicleModels.empty();
    currentVehicle.reset();
    KeloExtension::PoolExtension::Recyle(vehicleModels);
    if (had) {
        engine::Tweens::Kill(VehicleTweenId());
        if (auto* a = animator.Get()) a->ChangeVehicle(VehicleType::Foot);
    }
}

void CharacterModelQv::ActiveVehicle(bool value) {
    if (!currentVehicle) return;
    // With AlwayTurnOn the vehicle stays wanted even when value is false. The comparison that
    // follows also keeps the per-frame calls from restarting the scale-in each time.
    const bool wanted = value || currentVehicle->AlwayTurnOn;
    if (wanted == vehicleActive) return;
    vehicleActive = wanted;
    // A scale-in still running would otherwise go on changing slots that are being hidden or
    // started again from 0.
    engine::Tweens::Kill(VehicleTweenId());
    for (auto& slot : GetVehicleSlots(currentVehicle->Slot)) {
        engine::Transform* t = slot.Get();
        if (!t) continue;
        t->GetGameObject().SetActive(wanted);
        if (!wanted) continue;
        t->SetLocalScale(glm::vec3(0));
        engine::Tweens::Scale(*t, glm::vec3(1), kVehicleScaleTime)
            .SetEase(engine::Ease::OutBack)
            .SetId(VehicleTweenId());
    }
}

void CharacterModelQv::ToggleGraphic(bool show) {
    // An empty entry is only logged; the remaining meshes are still switched.
    for (auto& g : graphics) {
        if (engine::GameObject* go = g.Get()) {
            go->SetActive(show);
        } else {
            engine::Log::Debug("Toggle graphic: " + GetGameObject().Name());
        }
    }
}
