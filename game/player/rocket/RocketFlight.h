#pragma once

#include <glm/glm.hpp>
#include <string>

#include "game/player/rocket/RocketSpeedConfig.h"

namespace engine {
class FieldVisitor;
class Transform;
}  // namespace engine

// The homing flight the player's rockets and the goo boss's rockets share: a climb of
// startHeight above the launch, then an arc onto the target whose aimed height sinks from the
// climb's toward the target's, with speed and turn rate growing toward their maximum. The owner
// steps it once per frame and decides what a hit is.
//
// A flight whose turn is too slow for its speed can circle its target for ever (it orbits at
// about 2 × speed / (π × turn rate)); OrbitProblem names such tuning, so it is refused as an
// authoring error.
struct RocketFlight {
    RocketSpeedConfig moveSpeed;      // [units/s]
    RocketSpeedConfig rotationSpeed;  // turn: the fraction of the way to the aim per second
    float damageRange = 0.5f;         // [units] how near the target counts as there
    float startHeight = 1.5f;         // [units] climb above the launch height
    float startHeightOffset = 1;      // [units] aimed over the climb, and added once it is done
    float leftTargetHeightSpeed = 2;  // [1/s] how fast the aim sinks to the target's height

    float targetHeight = 0;        // the height aimed at
    bool reachTargetHeight = false;  // the climb is over

    // The authored fields, into the owner's.
    void Fields(engine::FieldVisitor& v);
    // A new flight from `shootPoint`: its rotation, the climb target, both speeds at their start.
    void Launch(engine::Transform& self, const engine::Transform& shootPoint);
    // Ends the climb once the rocket is within 0.3 of the climb's height.
    void CheckClimb(const engine::Transform& self);
    // Within damageRange of `target` (the boundary included).
    bool InRange(const engine::Transform& self, const glm::vec3& target) const;
    // The speeds grow, the rocket moves along its nose, then turns toward `target`.
    void Step(engine::Transform& self, const glm::vec3& target, float dt);
    // The turn toward `target` alone (Follow).
    void Follow(engine::Transform& self, const glm::vec3& target, float dt);
    // Empty when the tuning hits whatever it chases; else what is wrong with it.
    std::string OrbitProblem() const;
};
