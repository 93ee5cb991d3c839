/*
 * Fits the legs to the ground under them after the animation has posed the body. Solve first
 * restores the pose it changed last time, then measures the ground under both feet, shifts the
 * pelvis and finally bends the legs to reach the raised or lowered foot positions. That order
 * matters: the measurements need the animated feet, and the leg solve needs the pelvis where it
 * will stay.
 */
#include "engine/ik/FootGrounder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/BipedIK.h"
#include "engine/ik/TwoBoneIK.h"

namespace engine {

void FootGrounder::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("pelvis", pelvis);
    v("leftThigh", leftThigh);
    v("leftCalf", leftCalf);
    v("leftFoot", leftFoot);
    v("rightThigh", rightThigh);
    v("rightCalf", rightCalf);
    v("rightFoot", rightFoot);
    v("maxStep", maxStep);
    v("footRadius", footRadius);
    v("pelvisSpeed", pelvisSpeed);
    v("weight", weight);
}

void FootGrounder::Awake() {
    Transform& root = GetTransform();
    auto bind = [&](const std::string& name) {
        Transform* t = FindBone(root, name);
        if (!t) Log::Warning(Str("FootGrounder on '", GetGameObject().Name(), "': no bone '", name, "'"));
        return Ref<Transform>(t);
    };
    pelvis_ = bind(pelvis);
    left_.thigh = bind(leftThigh);
    left_.calf = bind(leftCalf);
    left_.foot = bind(leftFoot);
    right_.thigh = bind(rightThigh);
    right_.calf = bind(rightCalf);
    right_.foot = bind(rightFoot);
}

void FootGrounder::LateUpdate() {
    Solve(Time::DeltaTime());
}

// Returns false, leaving offset alone, when there is no cast to use or nothing is hit.
bool FootGrounder::GroundOffset(const glm::vec3& foot, float rootY, float& offset) const {
    const SphereCastFn* cast = &cast_;
    // A cast set on this component takes precedence over the shared one.
    if (!*cast) {
        IkSystem* system = IkSystem::Current();
        if (!system || !system->SphereCast()) return false;
        cast = &system->SphereCast();
    }
    // With the root at 0, maxStep 0.4 and footRadius 0.05, the centre starts at 0.45. Level ground
    // is hit after 0.4, so groundY is 0.45 - 0.4 - 0.05 = 0. The 0.8 range reaches ground down to
    // -0.4.
    glm::vec3 origin(foot.x, rootY + maxStep + footRadius, foot.z);
    float hit = 0;
    if (!(*cast)(origin, glm::vec3(0, -1, 0), footRadius, 2 * maxStep, hit)) return false;
    float groundY = origin.y - hit - footRadius;
    offset = std::clamp(groundY - rootY, -maxStep, maxStep);
    return true;
}

void FootGrounder::Solve(float dt) {
    Transform* hips = pelvis_.Get();
    if (!hips || !left_.foot || !right_.foot) return;
    // Undo last frame's adjustments where nothing else has written the bones since.
    if (pelvisTouched_ && hips->LocalPosition() == pelvisWritten_) hips->SetLocalPosition(pelvisBefore_);
    pelvisBefore_ = hips->LocalPosition();
    for (Leg* leg : {&left_, &right_}) {
        Transform* bones[2] = {leg->thigh.Get(), leg->calf.Get()};
        for (int i = 0; i < 2; ++i) {
            if (!bones[i]) continue;
            if (leg->touched && bones[i]->LocalRotation() == leg->written[i])
                bones[i]->SetLocalRotation(leg->before[i]);
            leg->before[i] = bones[i]->LocalRotation();
        }
    }
    const float rootY = GetTransform().Position().y;
    // Read before the pelvis moves, since these are the heights the feet must keep.
    const glm::vec3 leftFootPos = left_.foot->Position(), rightFootPos = right_.foot->Position();
    leftOffset_ = rightOffset_ = 0;
    bool leftHit = GroundOffset(leftFootPos, rootY, leftOffset_);
    bool rightHit = GroundOffset(rightFootPos, rootY, rightOffset_);
    float w = std::clamp(weight, 0.0f, 1.0f);
    // Offsets of -0.2 and 0.1 at full weight give -0.2; 0.1 and 0.3 give 0, so the pelvis is not
    // raised. A foot without ground counts as 0.
    float wanted = std::min({leftHit ? leftOffset_ : 0.0f, rightHit ? rightOffset_ : 0.0f, 0.0f}) * w;
    // The clamp keeps a long frame from overshooting. At speed 8 and dt 0.025 the offset closes
    // 0.2 of the gap.
    pelvisOffset_ += (wanted - pelvisOffset_) * std::clamp(dt * pelvisSpeed, 0.0f, 1.0f);
    hips->SetPosition(hips->Position() + glm::vec3(0, pelvisOffset_, 0));
    pelvisWritten_ = hips->LocalPosition();
    pelvisTouched_ = true;
    auto plant = [&](Leg& leg, const glm::vec3& animated, float offset, bool hit) {
        // A skipped leg keeps the animated rotations restored above.
        if (!hit || !leg.thigh || !leg.calf || w <= 0) return;
        glm::vec3 target = animated + glm::vec3(0, offset, 0);
        // A fully straight leg has no bend plane, so the knee is sent toward the character's
        // front.
        glm::vec3 hint = GetTransform().Forward();
        SolveTwoBoneIK(*leg.thigh, *leg.calf, *leg.foot, target, w, hint);
        leg.written[0] = leg.thigh->LocalRotation();
        leg.written[1] = leg.calf->LocalRotation();
        leg.touched = true;
    };
    plant(left_, leftFootPos, leftOffset_, leftHit);
    plant(right_, rightFootPos, rightOffset_, rightHit);
}

}  // namespace engine
