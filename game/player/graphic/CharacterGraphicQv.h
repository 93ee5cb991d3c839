#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class FootGrounder;
class Transform;
}  // namespace engine
class CharacterModelQv;
class HatDataZ;
class SkinDataZ;
class VehicleDataZ;

// The visible character, separate from the moving capsule: a holder object under the player's
// root that owns the current skin model (pooled, spawned under `main`), its facing, the
// equipped vehicle and the view mode. Used by the player and by the jumper bots.
class CharacterGraphicQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Replaces the model by the skin's (the old one goes back to its pool, OnDestroyOldModel),
    // carrying over the animation speed, the vehicle and the view; raises OnChangeModel. A skin
    // without a model template keeps the current model (logged). Returns the model in use.
    CharacterModelQv* ChangeModel(const SkinDataZ& skin);
    CharacterModelQv* ChangeModel(const std::shared_ptr<SkinDataZ>& skin);

    // Facing. SetRotation turns at once; SetTargetRotation only sets the wanted facing, which
    // UpdateRotation (called each frame in third person) eases toward by rotationSpeed × dt;
    // RotateTo animates to it over 0.5 s (replacing a running turn).
    void SetRotation(const glm::quat& rotation);
    void UpdateRotation();
    void SetTargetRotation(const glm::quat& rotation) { targetRotation = rotation; }
    void RotateTo(const glm::quat& rotation);

    // The animation speed ("MoveSpeed" target of the model's animator).
    void SetSpeed(float value);

    // Equips the vehicle for its TimeUse seconds of real time (raises OnEquipVehicle, then
    // OnToggleFly(IsFly)). A vehicle equipped while another still runs gets its full time: the
    // earlier removal is cancelled. A null vehicle is RemoveVehicle().
    void SetVehicle(const std::shared_ptr<VehicleDataZ>& vehicle);
    // Takes the vehicle off (cancelling its timer); raises OnToggleFly(false).
    void RemoveVehicle();
    bool HasVehicle() const { return CurrentVehicle != nullptr; }

    // Wears the hat on the current model and on every model a later ChangeModel brings (the
    // model's HatManagerQv); null takes it off.
    void ChangeHat(const std::shared_ptr<HatDataZ>& hat);

    // true: third person, the model's meshes are shown; false: first person, hidden.
    void ToggleView(bool isTps);

    CharacterModelQv* GetModel() const { return Model.Get(); }
    engine::FootGrounder* Grounder() const { return GrounderIk.Get(); }
    bool IsTps() const { return isTps; }
    float Speed() const { return speed; }

    // Authored.
    float rotationSpeed = 10;                      // easing rate of the facing [1/s]
    engine::Ref<engine::Transform> main;           // parent of spawned models (this object when not set)
    engine::Ref<engine::FootGrounder> GrounderIk;  // found among the children when not set
    engine::Ref<CharacterModelQv> Model;           // first model among the children when not set

    // State.
    engine::Tween rotateTween;
    glm::quat targetRotation{1, 0, 0, 0};
    std::shared_ptr<VehicleDataZ> CurrentVehicle;
    std::shared_ptr<HatDataZ> CurrentHat;
    float speed = 0;
    bool isTps = false;

    // Per holder.
    engine::Event<> OnDestroyOldModel;
    engine::Event<CharacterModelQv*> OnChangeModel;
    // Type-wide (the play screen follows the first).
    static inline engine::Event<bool> OnToggleFly;
    static inline engine::Event<std::shared_ptr<VehicleDataZ>> OnEquipVehicle;

private:
    engine::Tween removeVehicleCall_;
};
