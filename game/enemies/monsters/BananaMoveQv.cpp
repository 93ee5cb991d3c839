/*
 * Flies an object along its points with one path tween and turns it separately. Move starts a
 * routine that waits, rebuilds path_ and starts the tween; the waypoint callback only picks
 * targetQ, and Update turns toward it. Pausing and resuming act on the tween alone, so a throw
 * still in its delay is not held back.
 */
#include "game/enemies/monsters/BananaMoveQv.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/world/AuthoringLog.h"
#include "game/world/MoveObjectQv.h"
#include "game/world/MoverHeading.h"

void BananaMoveQv::Fields(engine::FieldVisitor& v) {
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

bool BananaMoveQv::CanMove() const {
    size_t usable = 0;
    // Empty references do not count: four points of which three are empty give 1, so there is no
    // flight.
    for (const auto& p : points) usable += bool(p);
    return usable >= 2 && timeMove > 0;
}

void BananaMoveQv::Awake() {
    if (!CanMove())
        LogAuthoringError(*this, "a flight needs at least 2 points and a timeMove above 0; the banana never flies");
}

void BananaMoveQv::OnDestroy() {
    tween.Kill();
}

void BananaMoveQv::Move() {
    // Drops a throw still in its delay. A flight already under way goes on until Fly kills its
    // tween after the new delay.
    StopAllRoutines();
    if (!CanMove()) return;
    fly_ = StartRoutine(Fly());
}

engine::Routine BananaMoveQv::Fly() {
    co_await engine::WaitSeconds{timeDelay};
    // Kept in a member because OnWaypoint reads it throughout the flight.
    path_ = MoveObjectQv::WorldPath(points, closedPath, reversePath);
    tween.Kill();
    engine::Transform& t = GetTransform();
    t.SetPosition(path_.front());
    tempDir = false;
    tween = engine::Tweens::Path(t, path_, timeMove, engine::PathType::Linear, 10)
                .SetSpeedBased(baseSpeed)
                .SetEase(ease)
                .SetLink(*this)
                .OnWaypointChange([this](int index) { OnWaypoint(index); });
}

void BananaMoveQv::OnWaypoint(int index) {
    const int count = static_cast<int>(path_.size());
    if (index < 0 || index >= count) return;
    if (lookAtTarget) {
        const int next = MoverHeading::NextWaypoint(index, count, tempDir);
        targetQ = MoverHeading::Toward(path_[index], path_[next], true, targetQ);
    }
    if (useDebug) engine::Log::Debug(engine::Str("Index: ", index));
}

void BananaMoveQv::Update() {
    // Does not depend on the tween, so the turn goes on during a pause and after the last point.
    if (lookAtTarget)
        MoverHeading::TurnToward(GetTransform(), targetQ, rotationSpeed, engine::Time::DeltaTime());
}

void BananaMoveQv::PauseMove() {
    if (tween.IsPlaying()) tween.Pause();
}

void BananaMoveQv::ResumeMove() {
    if (tween.IsActive() && !tween.IsPlaying()) tween.Play();
}
