/*
 * Bends each arm of a rig toward a hand target after the animation has posed it. Awake resolves
 * the bone names once; setters then store targets and weights, which LateUpdate reads through
 * Solve. Each bone remembers the rotation it had before the solve and the one left after it, so
 * that the next solve can start from the unmodified pose.
 */
#include "engine/ik/BipedIK.h"

#include <algorithm>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ik/TwoBoneIK.h"

namespace engine {

// When several bones share a name, the one nearest the root wins.
Transform* FindBone(Transform& root, const std::string& name) {
    if (name.empty()) return nullptr;
    std::deque<Transform*> open{&root};
    while (!open.empty()) {
        Transform* t = open.front();
        open.pop_front();
        if (t->GetGameObject().Name() == name) return t;
        open.insert(open.end(), t->Children().begin(), t->Children().end());
    }
    return nullptr;
}

void BipedIK::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("rightUpperArm", rightUpperArm);
    v("rightForearm", rightForearm);
    v("rightHand", rightHand);
    v("leftUpperArm", leftUpperArm);
    v("leftForearm", leftForearm);
    v("leftHand", leftHand);
}

void BipedIK::Awake() {
    Transform& root = GetTransform();
    auto bind = [&](Bone& bone, const std::string& name) {
        bone.t = Ref<Transform>(FindBone(root, name));
        // A missing bone is only a warning; SolveArm then skips that arm and HasArm reports it.
        if (!bone.t) Log::Warning(Str("BipedIK on '", GetGameObject().Name(), "': no bone '", name, "'"));
    };
    bind(right_.upper, rightUpperArm);
    bind(right_.mid, rightForearm);
    bind(right_.end, rightHand);
    bind(left_.upper, leftUpperArm);
    bind(left_.mid, leftForearm);
    bind(left_.end, leftHand);
}

void BipedIK::SetTarget(IKGoal goal, const glm::vec3& position, const glm::quat& rotation) {
    Hand(goal).targetPosition = position;
    Hand(goal).targetRotation = rotation;
}

void BipedIK::SetPositionWeight(IKGoal goal, float w) {
    Hand(goal).positionWeight = std::clamp(w, 0.0f, 1.0f);
}
void BipedIK::SetRotationWeight(IKGoal goal, float w) {
    Hand(goal).rotationWeight = std::clamp(w, 0.0f, 1.0f);
}

bool BipedIK::HasArm(IKGoal goal) const {
    const Arm& a = Hand(goal);
    return a.upper.t && a.mid.t && a.end.t;
}

void BipedIK::LateUpdate() {
    Solve();
}

void BipedIK::Solve() {
    SolveArm(right_);
    SolveArm(left_);
}

void BipedIK::SolveArm(Arm& arm) {
    Bone* bones[] = {&arm.upper, &arm.mid, &arm.end};
    for (Bone* b : bones) {
        Transform* t = b->t.Get();
        if (!t) return;
        // Undo last frame's solve where nothing else has written the bone since.
        if (b->touched && t->LocalRotation() == b->written) t->SetLocalRotation(b->before);
        // Taken after the undo, so it holds the animated pose. At weight 0.5 a reachable target 1
        // m away moves the hand 0.5 m in each frame, not 0.5 m and then 0.75 m.
        b->before = t->LocalRotation();
    }
    if (arm.positionWeight > 0) {
        SolveTwoBoneIK(*arm.upper.t, *arm.mid.t, *arm.end.t, arm.targetPosition, arm.positionWeight);
    }
    // Comes after the reach, because turning the upper and middle bones carries the hand round
    // with them.
    if (arm.rotationWeight > 0) {
        Transform& hand = *arm.end.t;
        hand.SetRotation(glm::normalize(glm::slerp(hand.Rotation(), arm.targetRotation, arm.rotationWeight)));
    }
    for (Bone* b : bones) {
        // Read back from the transform, so the exact comparison in the next solve sees the same
        // stored value.
        b->written = b->t->LocalRotation();
        b->touched = true;
    }
}

}  // namespace engine
