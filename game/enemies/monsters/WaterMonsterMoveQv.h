#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// A creature of the water that swims straight at the player while the player is inside its zone
// (WaterMonsterZoneQv sets canChase) and back home otherwise; it holds still while the player is
// shielded or dead, and is home again at once when the player is revived. It does no harm by
// itself: a contact trap on the creature does, where the room wants it.
class WaterMonsterMoveQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Home at once.
    void ResetPosition();
    void OnPlayerRevive();

    float chaseSpeed = 5;   // [units/s] toward the player
    float returnSpeed = 3;  // [units/s] back home
    glm::vec3 initialPosition{0};  // home: where it is when the scene starts
    bool canChase = false;         // the player is inside the zone

private:
    // Moves toward `target` by at most `step` and faces it.
    void SwimToward(const glm::vec3& target, float step);

    engine::Subscription revive_;
};
