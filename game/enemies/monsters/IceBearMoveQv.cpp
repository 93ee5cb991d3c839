/*
 * Walks the bear to its eating point and then opens the way. MoveToEatingPoint starts a routine
 * that, frame by frame, reads the point again, takes a level step and turns, until the 3D distance
 * is within ArriveDistance. Awake only reports settings that would prevent the arrival; it does
 * not correct them.
 */
#include "game/enemies/monsters/IceBearMoveQv.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/MoverHeading.h"

void IceBearMoveQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("animatorZ", animatorZ);
    v("eatingPoint", eatingPoint);
    v("moveSpeed", moveSpeed);
    v("rotationSpeed", rotationSpeed);
    v("block", block);
}

void IceBearMoveQv::Awake() {
    const engine::Transform* point = eatingPoint.Get();
    if (!point) {
        LogAuthoringError(*this, "no eatingPoint: the bear never leaves its block");
        return;
    }
    const float rise = point->Position().y - GetTransform().Position().y;
    // The steps never change the height, so with a rise of 0.5 the distance cannot drop below 0.5
    // and the walk would not end.
    if (std::abs(rise) > ArriveDistance)
        LogAuthoringError(*this, engine::Str("eatingPoint is ", rise,
                                             " off the bear's level (at most 0.1): the bear walks only on the "
                                             "level and would never get there"));
    if (moveSpeed <= 0) LogAuthoringError(*this, "moveSpeed must be above 0");
}

void IceBearMoveQv::MoveToEatingPoint() {
    if (!eatingPoint) return;
    if (CharacterAnimatorQv* a = animatorZ.Get()) a->SetSpeed(1);
    // Without this, a second call would leave two walks moving the bear in the same frame, at
    // twice the speed.
    StopRoutine(walk_);
    walk_ = StartRoutine(Walk());
}

engine::Routine IceBearMoveQv::Walk() {
    engine::Transform& t = GetTransform();
    for (;;) {
        const engine::Transform* point = eatingPoint.Get();
        // A point that disappears ends the walk with no cheer and with the block still enabled.
        if (!point) co_return;
        const glm::vec3 to = point->Position() - t.Position();
        const float distance = glm::length(to);
        if (distance <= ArriveDistance) break;
        const glm::vec3 dir = distance < 1e-5f ? glm::vec3(0) : to / distance;
        const float dt = engine::Time::DeltaTime();
        // The direction's height is dropped to stay on the level. At 2 units/s and a 0.02 s frame
        // the step is 0.04 units, well inside the arrival distance of 0.1.
        t.SetPosition(t.Position() + glm::vec3(dir.x, 0, dir.z) * moveSpeed * dt);
        const glm::quat look = MoverHeading::Toward(glm::vec3(0), dir, true, t.Rotation());
        // At rotationSpeed 5 and a 0.02 s frame the factor is 0.1, a tenth of the remaining turn.
        // The clamp stops a frame longer than 0.2 s from turning past the target.
        t.SetRotation(glm::slerp(t.Rotation(), look, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    if (CharacterAnimatorQv* a = animatorZ.Get()) {
        a->SetSpeed(0);
        a->ChangeState(AnimationState::Happy);
    }
    // Outside the animator check, so the way opens on arrival even for a bear without an animator.
    if (engine::Collider* b = block.Get()) b->SetEnabled(false);
}
