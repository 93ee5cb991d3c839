#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/graphic/CharacterTypes.h"

namespace engine {
class BipedIK;
}

// Hand reach of a character model (holding a ladder rung, a lever, a carried thing): eases both
// hands' position and rotation weights toward the wanted weight and sets the hand targets.
class PlayerIKQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    // currentHandWeight moves toward targetHandWeight by clamp(dt × handWeightChange, 0, 1).
    void Update() override;

    // Wanted weight: handWeight when active, else 0.
    void ToggleHandWeight(bool active);
    // World target of one hand.
    void SetIK(IKType type, const glm::vec3& position, const glm::quat& rotation);

    engine::Ref<engine::BipedIK> ik;  // found on this object or below when not set
    float handWeight = 1;
    float handWeightChange = 5;  // [1/s]
    float targetHandWeight = 0;
    float currentHandWeight = 0;
};
