/*
 * Drives the animator through parameter hashes that Awake computes, so Pose and Attack need Awake
 * to have run first.
 */
#include "game/world/TrapCharacterAnimatorQv.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"

void TrapCharacterAnimatorQv::Fields(engine::FieldVisitor& v) {
    CharacterAnimatorQv::Fields(v);
    v("totalPoseType", totalPoseType);
}

void TrapCharacterAnimatorQv::Awake() {
    CharacterAnimatorQv::Awake();
    poseKH = engine::StringToHash("Pose");
    attackKH = engine::StringToHash("Attack");
    poseType = engine::StringToHash("PoseType");
}

void TrapCharacterAnimatorQv::Pose() {
    engine::Animator* a = GetAnimator();
    if (!a) return;
    // The upper bound is excluded: a totalPoseType of 3 draws 0, 1 or 2. The number is set before
    // the trigger so that the pose transition sees the new value.
    a->SetInteger(poseType, engine::Random::Global().Range(0, totalPoseType));
    a->SetTrigger(poseKH);
}

void TrapCharacterAnimatorQv::Attack() {
    if (engine::Animator* a = GetAnimator()) a->SetTrigger(attackKH);
}
