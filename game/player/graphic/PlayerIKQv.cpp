/*
 * Blends both hands toward their IK targets with one common weight. ToggleHandWeight only picks
 * the weight to reach, Update moves there frame by frame, and SetIK places a target without
 * touching the weight.
 */
#include "game/player/graphic/PlayerIKQv.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ik/BipedIK.h"

void PlayerIKQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("ik", ik);
    v("handWeight", handWeight);
    v("handWeightChange", handWeightChange);
}

void PlayerIKQv::Awake() {
    if (!ik) ik = GetComponentInChildren<engine::BipedIK>(true);
}

void PlayerIKQv::Update() {
    engine::BipedIK* solver = ik.Get();
    if (!solver) return;
    // At 5 per second and a frame of 0.02 s, t is 0.1, so a weight going from 0 to 1 reads 0.1,
    // then 0.19. The clamp prevents overshoot on long frames.
    const float t = std::clamp(engine::Time::DeltaTime() * handWeightChange, 0.0f, 1.0f);
    currentHandWeight += (targetHandWeight - currentHandWeight) * t;
    for (engine::IKGoal goal : {engine::IKGoal::RightHand, engine::IKGoal::LeftHand}) {
        solver->SetPositionWeight(goal, currentHandWeight);
        solver->SetRotationWeight(goal, currentHandWeight);
    }
}

void PlayerIKQv::ToggleHandWeight(bool active) {
    targetHandWeight = active ? handWeight : 0;
}

void PlayerIKQv::SetIK(IKType type, const glm::vec3& position, const glm::quat& rotation) {
    engine::BipedIK* solver = ik.Get();
    if (!solver) return;
    solver->SetTarget(type == IKType::RightHand ? engine::IKGoal::RightHand : engine::IKGoal::LeftHand,
                      position, rotation);
}
