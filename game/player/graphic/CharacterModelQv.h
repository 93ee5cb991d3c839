#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/player/graphic/CharacterTypes.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine
class CharacterAnimatorQv;
class VehicleDataZ;

// One skin's character model: a pooled object spawned by CharacterGraphicQv from the skin's
// model template. Carries the animator front, the visible meshes, the attachment points of
// vehicles (per VehicleSlot), the back-pack and hand anchors, and the vehicle parts spawned on it.
class CharacterModelQv : public KeloExtension::RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    // Taken from the pool: the animator goes back to Locomotion (no change trigger).
    void OnSpawn() override;
    // Back in the pool: its vehicle parts and hat go back to theirs.
    void OnRecycled() override;

    // Puts the vehicle's model on every attachment point of its slot (replacing any vehicle),
    // shown at once with the scale-in, and the animator's "VehicleType" = the vehicle's Type.
    // A null vehicle is RemoveVehicle().
    void SetVehicle(const std::shared_ptr<VehicleDataZ>& vehicle);
    // Recycles the vehicle parts; "VehicleType" = Foot.
    void RemoveVehicle();
    // Shows the vehicle's attachment points when `value` (or the vehicle is always on), hides
    // them otherwise; showing scales each point in from 0 over 0.3 s. Called every frame.
    void ActiveVehicle(bool value);
    // Every mesh object of `graphics` active = show (first person hides the body).
    void ToggleGraphic(bool show);
    // Normal, Jetpack, HoverBike: their lists; Foot (and anything else): footSlots.
    std::vector<engine::Ref<engine::Transform>>& GetVehicleSlots(VehicleSlot slot);

    CharacterAnimatorQv* Animator() const { return animator.Get(); }
    const std::shared_ptr<VehicleDataZ>& CurrentVehicle() const { return currentVehicle; }
    // The id of this model's scale-in tweens: vehicleTweenID + the instance id, so that one
    // model's tweens never stop another's.
    std::string VehicleTweenId() const { return vehicleTweenID + "_" + std::to_string(InstanceId()); }

    // Authored.
    engine::Ref<CharacterAnimatorQv> animator;  // found on this object when not set
    std::vector<engine::Ref<engine::Transform>> jetpackSlots, normalVehicleSlots, footSlots, hoverBikeSlots;
    std::vector<engine::Ref<engine::GameObject>> graphics;  // the visible meshes
    std::shared_ptr<engine::AudioClip> DieSound;
    engine::Ref<engine::Transform> BackPackSlot;  // anchor of carried things on the back
    engine::Ref<engine::Transform> HandSlot;      // anchor of things held in the hand

    // State.
    std::vector<engine::Ref<KeloExtension::RecyclableObject>> vehicleModels;
    std::string vehicleTweenID = "vehicle_scale";
    bool vehicleActive = false;
    std::shared_ptr<VehicleDataZ> currentVehicle;
};
