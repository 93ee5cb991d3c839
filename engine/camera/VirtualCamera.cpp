/*
 * Computes a candidate camera pose in a fixed order: position from the follow target, collision,
 * aim, then noise. Each step uses the result of the one before. The brain calls ComputeState on
 * the live camera, so another camera's transform and State stay as they were last set.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraCollider.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void VirtualCamera::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("priority", priority);
    v("follow", follow);
    v("lookAt", lookAt);
    v("cameraDistance", cameraDistance);
    v("followOffset", followOffset);
    v("fieldOfView", fieldOfView);
}

void VirtualCamera::OnEnable() {
    if (CameraSystem* s = CameraSystem::Current()) s->OnCameraEnabled(*this);
}

void VirtualCamera::OnDisable() {
    if (CameraSystem* s = CameraSystem::Current()) s->OnCameraDisabled(*this);
}

glm::quat VirtualCamera::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    // A view direction almost parallel to up leaves no usable sideways axis, so looking straight
    // up or down takes world z as up.
    glm::vec3 u = std::abs(glm::dot(f, glm::normalize(up))) > 0.999f ? glm::vec3(0, 0, 1) : up;
    return glm::quatLookAtLH(f, u);
}

CameraState VirtualCamera::ComputeState(float dt) {
    Transform& self = GetTransform();
    CameraState s;
    s.fieldOfView = fieldOfView;
    Transform* target = follow.Get();
    Transform* aim = lookAt.Get();
    glm::vec3 pivot{0};
    if (target) {
        pivot = target->Position();
        // For an unrotated target at the origin, distance 4 and offset (0, 1, 0) give (0, 1, -4).
        s.position = pivot + target->Rotation() * (followOffset + glm::vec3(0, 0, -cameraDistance));
    } else {
        s.position = self.Position();
    }
    // The collider needs the target's position as the origin of its cast, so it is skipped without
    // one.
    if (auto* collider = GetComponent<CameraCollider>(); collider && collider->Enabled() && target) {
        s.position = collider->Resolve(pivot, s.position);
    }
    // Aiming comes after collision because a moved camera sees the look-at target from another
    // angle. A target at the camera itself gives no direction and falls through to the next
    // choice.
    if (aim && glm::length(aim->Position() - s.position) > 1e-4f) {
        s.rotation = LookRotation(aim->Position() - s.position);
    } else if (target) {
        s.rotation = target->Rotation();
    } else {
        // This reads back the pose written below on an earlier frame, so writing the noise there
        // would make the shake add up.
        s.rotation = self.Rotation();
    }
    // The object keeps the steady pose; the shake only reaches the brain.
    self.SetPositionAndRotation(s.position, s.rotation);
    if (auto* noise = GetComponent<CameraNoise>(); noise && noise->Enabled()) {
        s.rotation = glm::normalize(s.rotation * noise->Advance(dt));
    }
    state_ = s;
    return s;
}

}  // namespace engine
