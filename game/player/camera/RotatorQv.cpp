/*
 * Keeps a pitch and yaw goal in targetAngle and turns this transform toward it, while the camera's
 * follow target slides to an offset chosen by the climb state. Look input changes only the goal;
 * the transform catches up through UpdateRotation, which Update does not call. Refocus and
 * SetAngleX write the transform at once. UpdateClimbState only picks the offset, and Update blends
 * toward it each frame.
 */
#include "game/player/camera/RotatorQv.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/PlayerOptions.h"
#include "game/player/camera/VirtualCameraControllerQv.h"

void RotatorQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("baseRotateStrength", baseRotateStrength);
    v("rotateStrengthRange", rotateStrengthRange);
    v("rotateSpeed", rotateSpeed);
    v("cftUpdateSpeed", cftUpdateSpeed);
    v("minAngleX", minAngleX);
    v("maxAngleXTPS", maxAngleXTPS);
    v("maxAngleXFPS", maxAngleXFPS);
    v("defaultPitch", defaultPitch);
    v("cft", cft);
    v("normalCftPos", normalCftPos);
    v("climbLadderCftPos", climbLadderCftPos);
    v("climbCftPos", climbCftPos);
    v("climbStep1CftPos", climbStep1CftPos);
    v("isTPS", isTPS);
}

void RotatorQv::Start() {
    Refocus(false);
    UpdateRotateStrength(DataManagerQv::SensitiveSeting());
    // The handler captures this, so OnDestroy has to drop the subscription before the component
    // goes away.
    sensitiveSub_ = DataManagerQv::OnChangeSensitive.Subscribe([this](float p) { UpdateRotateStrength(p); });
}

void RotatorQv::OnDestroy() {
    sensitiveSub_.Reset();
}

void RotatorQv::Update() {
    if (engine::Transform* target = cft.Get()) {
        // Share of the remaining distance covered this frame: a speed of 5 at 0.02 s gives 0.1.
        // The clamp keeps a long frame from overshooting.
        float t = std::clamp(engine::Time::DeltaTime() * cftUpdateSpeed, 0.0f, 1.0f);
        target->SetLocalPosition(glm::mix(target->LocalPosition(), cftTargetPos, t));
    }
}

void RotatorQv::Refocus(bool smooth) {
    if (auto* controller = VirtualCameraControllerQv::Ins()) {
        controller->ResetBaseViewDistance();
        controller->SetCameraFollow(cft.Get(), smooth);
    }
    // The yaw is zero in both goal and transform, but the transform starts level, so
    // UpdateRotation eases the pitch in toward defaultPitch.
    targetAngle = glm::vec3(defaultPitch, 0, 0);
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void RotatorQv::UpdateRotation() {
    engine::Transform& t = GetTransform();
    glm::quat from = t.LocalRotation();
    glm::quat to = engine::Transform::EulerToQuat(targetAngle);
    // The same rotation has two quaternions; blending toward the far one would spin the long way round once
    // the yaw has passed a half turn.
    if (glm::dot(from, to) < 0) to = -to;
    float f = std::clamp(rotateSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    glm::quat q(from.w + (to.w - from.w) * f, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f,
                from.z + (to.z - from.z) * f);
    // Blending component by component shortens the quaternion, so its length is restored before it
    // is used as a rotation.
    t.SetLocalRotation(glm::normalize(q));
}

void RotatorQv::ToggleView(bool isThirdPerson) {
    isTPS = isThirdPerson;
    if (auto* gm = GameplayManagerQv::Ins()) {
        if (const GameConfigsZ* configs = gm->Configs()) {
            GetTransform().SetLocalPosition(configs->View(isThirdPerson).CFTLocalPosition);
        }
    }
}

void RotatorQv::UpdateRotateStrength(float percent) {
    rotateStrength = RotateStrengthFor(baseRotateStrength, rotateStrengthRange, percent);
}

void RotatorQv::UpdateInput(glm::vec2 input) {
    if (PlayerOptions::CameraInvert()) input.y = -input.y;
    // A positive y lowers the pitch: from 10 degrees, an input of 20 at strength 0.1 gives 8. The
    // clamp needs minAngleX to be no greater than MaxAngle(). The yaw below is neither limited nor
    // wrapped.
    targetAngle.x = std::clamp(targetAngle.x - input.y * rotateStrength, minAngleX, MaxAngle());
    targetAngle.y += input.x * rotateStrength;
}

void RotatorQv::SetTargetAngleX(float angle) {
    targetAngle.x = angle;
}

void RotatorQv::SetAngleX(float angle) {
    // The goal is set along with the transform, or the next UpdateRotation would pull the pitch
    // back.
    targetAngle.x = angle;
    engine::Transform& t = GetTransform();
    glm::vec3 e = t.LocalEulerAngles();
    e.x = angle;
    t.SetLocalEulerAngles(e);
}

void RotatorQv::UpdateClimbState(bool isClimbLadder, bool isClimbing, bool isClimbingStep1) {
    // Climbing takes precedence over the ladder, and the step 1 flag counts only while climbing.
    if (isClimbing && isClimbingStep1) {
        cftTargetPos = climbStep1CftPos;
    } else if (isClimbing) {
        cftTargetPos = climbCftPos;
    } else if (isClimbLadder) {
        cftTargetPos = climbLadderCftPos;
    } else {
        cftTargetPos = normalCftPos;
    }
}
