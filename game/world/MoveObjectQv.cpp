/*
 * Drives the object with one endlessly looping path tween that Move builds from the waypoints.
 * Each finished pass pauses the tween and starts a wait routine that plays it again, while
 * waiting_ records a pending wait so that OnEnable can restart it. Turning runs apart from this:
 * the waypoint callback sets targetQ and Update turns the object toward it.
 */
#include "game/world/MoveObjectQv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/world/AuthoringLog.h"
#include "game/world/MoverHeading.h"

void MoveObjectQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("timeMove", timeMove);
    v("timeDelay", timeDelay);
    v("lookAtTarget", lookAtTarget);
    v("baseSpeed", baseSpeed);
    v("rotationSpeed", rotationSpeed);
    v("closedPath", closedPath);
    v("reversePath", reversePath);
    v("loopType", loopType);
    v("ease", ease);
    v("points", points);
    v("useDebug", useDebug);
    v("targetQ", targetQ);
}

bool MoveObjectQv::CanMove() const {
    // Counts only the references WorldPath will keep, so a path that passes has at least two
    // entries.
    size_t usable = std::count_if(points.begin(), points.end(), [](const auto& p) { return bool(p); });
    return usable >= 2 && timeMove > 0;
}

void MoveObjectQv::Awake() {
    if (CanMove()) return;
    LogAuthoringError(*this, engine::Str("a path needs at least 2 points and a timeMove above 0 (",
                                         baseSpeed ? "a speed" : "seconds", "); it stays still"));
}

void MoveObjectQv::Start() {
    Move();
}

void MoveObjectQv::OnDestroy() {
    tween.Kill();
}

void MoveObjectQv::Move() {
    // Everything from an earlier Move goes first, even if no new path can be built. A leftover
    // wait would otherwise play the new tween in the middle of its own pause.
    tween.Kill();
    StopRoutine(wait_);
    waiting_ = false;
    path_.clear();
    if (!CanMove()) return;
    path_ = WorldPath(points, closedPath, reversePath);
    engine::Transform& t = GetTransform();
    // Puts the object on the path before the tween is made, so the first pass begins at the first
    // waypoint.
    t.SetPosition(path_.front());
    tween = engine::Tweens::Path(t, path_, timeMove, engine::PathType::Linear, 10)
                .SetSpeedBased(baseSpeed)
                .SetEase(ease)
                .SetLoops(-1, loopType)
                .OnWaypointChange([this](int index) { OnWaypoint(index); })
                .OnStepComplete([this] {
                    tween.Pause();
                    // A wait cut short by a ResumeMove must not end this new one early.
                    StopRoutine(wait_);
                    // Set even when the object is inactive and no routine is started; OnEnable
                    // then finds the flag and begins the wait.
                    waiting_ = true;
                    if (GetGameObject().ActiveInHierarchy()) wait_ = StartRoutine(WaitAtPassEnd());
                });
}

std::vector<glm::vec3> MoveObjectQv::WorldPath(const std::vector<engine::Ref<engine::Transform>>& points,
                                               bool closed, bool reverse) {
    std::vector<glm::vec3> path;
    for (const auto& point : points) {
        if (const engine::Transform* p = point.Get()) path.push_back(p->Position());
    }
    // Closing comes before reversing so that both directions start and end at the first point: A,
    // B, C becomes A, B, C, A and reversed A, C, B, A. The other order would start at C.
    if (closed && !path.empty()) path.push_back(path.front());
    if (reverse) std::reverse(path.begin(), path.end());
    return path;
}

void MoveObjectQv::OnWaypoint(int index) {
    if (lookAtTarget) {
        // Indices refer to path_, not to points, since empty references are dropped and a closed
        // path has one extra entry.
        const int next = MoverHeading::NextWaypoint(index, static_cast<int>(path_.size()), tempDir);
        targetQ = MoverHeading::Toward(path_[index], path_[next], true, targetQ);
    }
    if (useDebug) engine::Log::Debug(engine::Str("Index: ", index));
}

engine::Routine MoveObjectQv::WaitAtPassEnd() {
    co_await engine::WaitSeconds{timeDelay};
    waiting_ = false;
    tween.Play();
}

void MoveObjectQv::OnEnable() {
    // A wait cut short by the object being switched off starts over when it is back.
    if (waiting_) wait_ = StartRoutine(WaitAtPassEnd());
}

void MoveObjectQv::PauseMove() {
    if (tween.IsPlaying()) tween.Pause();
}

void MoveObjectQv::ResumeMove() {
    // The IsActive test keeps a mover whose tween was never built or has been killed from being
    // played.
    if (tween.IsActive() && !tween.IsPlaying()) tween.Play();
}

void MoveObjectQv::Update() {
    // Does not depend on the tween, so a turn goes on while the object is paused or waiting at a
    // pass end.
    if (lookAtTarget)
        MoverHeading::TurnToward(GetTransform(), targetQ, rotationSpeed, engine::Time::DeltaTime());
}
