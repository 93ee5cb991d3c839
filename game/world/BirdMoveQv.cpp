/*
 * Flies an object to its last point and back with chained tweens: Move starts the way out, its
 * completion starts a delayed call, and that call runs FlyBack. Move also sets targetQ, which
 * Update turns toward each frame while lookAtTarget is on; FlyBack leaves it alone, so the heading
 * of the way out stays.
 */
#include "game/world/BirdMoveQv.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/world/MoverHeading.h"

void BirdMoveQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("timeMove", timeMove);
    v("timeDelay", timeDelay);
    v("lookAtTarget", lookAtTarget);
    v("rotationSpeed", rotationSpeed);
    v("ease", ease);
    v("points", points);
}

void BirdMoveQv::Start() {
    targetQ = GetTransform().Rotation();
}

void BirdMoveQv::OnDestroy() {
    tween.Kill();
}

void BirdMoveQv::Move() {
    // With no points the later points.front() in FlyBack would be invalid; FlyBack runs only after
    // this check has passed.
    if (points.empty() || !points.back()) return;
    engine::Transform& t = GetTransform();
    glm::vec3 end = points.back()->Position();
    targetQ = MoverHeading::Toward(t.Position(), end, true, targetQ);
    // Linked to the bird: an earlier flight still under way dies with it too.
    tween = engine::Tweens::Move(t, end, timeMove).SetEase(ease).SetLink(*this).OnComplete([this] {
        engine::Tweens::DelayedCall(
            timeDelay, [this] { FlyBack(); }, false)
            .SetLink(*this);
    });
}

void BirdMoveQv::FlyBack() {
    if (!points.front()) return;
    tween = engine::Tweens::Move(GetTransform(), points.front()->Position(), timeMove)
                .SetEase(ease)
                .SetLink(*this);
}

void BirdMoveQv::Update() {
    if (lookAtTarget)
        MoverHeading::TurnToward(GetTransform(), targetQ, rotationSpeed, engine::Time::DeltaTime());
}
