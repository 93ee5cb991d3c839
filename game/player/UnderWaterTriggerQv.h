#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

// An underwater volume. While the player's water-line marker (a collider tagged "WaterLevel")
// is inside, the player swims (IsSwimming) and the play screen shows the up and down buttons,
// unless the player is on a ladder; while the camera (tagged "MainCamera") is inside, the screen
// takes the gameplay manager's underwater look. The marker entering plays the splash; the
// marker leaving ends the swim with the exit jump (exitJumpForce), which a player who is dead or
// no longer swimming (moved out by a revive or a teleport) does not get.
class UnderWaterTriggerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::shared_ptr<engine::AudioClip> waterClip;  // may be empty
    // The vertical speed [units/s] of the jump out of the water; rooms tune it to their banks.
    float exitJumpForce = 20;
};
