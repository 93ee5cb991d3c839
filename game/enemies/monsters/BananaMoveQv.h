#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// A thrown banana: each Move() flies it once along its points (after timeDelay seconds of game
// time), from the first point to the last, where it stays until the next throw. A throw during
// the delay starts the delay over. The points' world positions are read at each throw.
//
// A flight needs two points and a time (or, with baseSpeed, a speed) above 0; anything less is an
// authoring error and the banana never flies.
class BananaMoveQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Move();
    void PauseMove();
    void ResumeMove();
    bool CanMove() const;
    bool IsFlying() const { return tween.IsPlaying(); }

    float timeMove = 1;   // [s] per flight; with baseSpeed a speed [units/s]
    float timeDelay = 0;  // [s] game time from the throw to the flight
    bool lookAtTarget = false;
    bool baseSpeed = false;
    float rotationSpeed = 0;  // turning rate factor [1/s]
    bool closedPath = false;
    bool reversePath = false;
    engine::LoopType loopType = engine::LoopType::Yoyo;  // authored with the mover's fields; not used
    engine::Ease ease = engine::Ease::Linear;
    std::vector<engine::Ref<engine::Transform>> points;
    bool useDebug = false;  // a debug line "Index: <i>" at each waypoint
    glm::quat targetQ{1, 0, 0, 0};
    bool tempDir = false;
    engine::Tween tween;

private:
    engine::Routine Fly();
    void OnWaypoint(int index);

    std::vector<glm::vec3> path_;
    engine::RoutineHandle fly_;
};
