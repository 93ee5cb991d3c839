#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// Moves its object through waypoints for ever (a platform over a gap, a saw cart on its rail):
// back and forth (yoyo), round a loop (closedPath with restart), or on and on (incremental),
// pausing timeDelay seconds of game time at the end of every pass (the next frame when 0). The
// waypoints' world positions are read once, when the scene starts.
//
// A path needs two waypoints and a pass some time (or, with baseSpeed, a speed above 0);
// anything less is reported as an authoring error and the object stays where it is.
//
// A trap riding it pauses it (PauseMove) and the revive resumes it; the end-of-pass wait plays it
// again when it is over, pause or not, and a ResumeMove during the wait starts the next pass at
// once.
class MoveObjectQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the path and starts it (done when the scene starts).
    void Move();
    // Pauses the path while it plays.
    void PauseMove();
    // Plays the path when it is not playing.
    void ResumeMove();
    // Whether it can move at all (two waypoints, a usable time or speed).
    bool CanMove() const;
    // The world positions of `points` (empty ones skipped), back to the first with `closed`,
    // in reverse with `reverse`: the way a mover travels.
    static std::vector<glm::vec3> WorldPath(const std::vector<engine::Ref<engine::Transform>>& points, bool closed,
                                            bool reverse);
    // The path the last Move built, in travel order (empty before, or when it cannot move).
    const std::vector<glm::vec3>& Path() const { return path_; }

    float timeMove = 0;   // [s] per pass; with baseSpeed a speed [units/s]
    float timeDelay = 0;  // [s] pause at each pass end
    bool lookAtTarget = false;
    bool baseSpeed = false;
    float rotationSpeed = 0;  // turning rate factor [1/s]
    bool closedPath = false;  // the path returns to its first point
    bool reversePath = false;
    engine::LoopType loopType = engine::LoopType::Yoyo;
    engine::Ease ease = engine::Ease::Linear;
    std::vector<engine::Ref<engine::Transform>> points;
    bool useDebug = false;  // a debug line "Index: <i>" at each waypoint
    glm::quat targetQ{1, 0, 0, 0};
    bool tempDir = false;  // on the backward pass
    engine::Tween tween;

private:
    void OnWaypoint(int index);
    engine::Routine WaitAtPassEnd();

    std::vector<glm::vec3> path_;
    bool waiting_ = false;  // paused at a pass end, until the wait is over
    engine::RoutineHandle wait_;
};
