#pragma once

#include "engine/core/Behaviour.h"

// A trigger volume that pushes the player along the volume's forward axis (wind, conveyor air)
// on every physics step the player's capsule stays inside. The push goes into the player's
// environment force, which decays by itself once the player is out.
class EnvironmentForceQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerStay(engine::Collider& other) override;

    float constForce = 10;             // [units/s²]
    bool removePlayerGravity = false;  // hold the player's own vertical speed at 0 inside
};
