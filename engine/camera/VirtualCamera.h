#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// Where a camera is and what it sees: world pose and vertical field of view in degrees.
struct CameraState {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

// A virtual camera ("VirtualCamera"): a candidate view that the brain on the real camera may
// show. Enabled = candidate; the live one is the highest priority, then the one enabled last.
// Body: with a follow target, the camera sits `cameraDistance` metres behind the target along
// the target's forward, shifted by `followOffset` in the target's frame. Aim: toward the look-at
// target, else the follow target's rotation, else its own. A CameraCollider and a CameraNoise on
// the same object refine the result. The steady pose (without noise) is written to its own
// transform.
class VirtualCamera final : public Component {
public:
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    float cameraDistance = 4;   // metres
    glm::vec3 followOffset{0};  // metres, target frame (x right, y up, z forward)
    float fieldOfView = 60;     // degrees, vertical

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void SetFollow(Transform* target) { follow = Ref<Transform>(target); }
    void SetLookAt(Transform* target) { lookAt = Ref<Transform>(target); }
    Transform* Follow() const { return follow.Get(); }
    Transform* LookAt() const { return lookAt.Get(); }

    // Computes this frame's state (called by the brain once per frame while live).
    CameraState ComputeState(float dt);
    const CameraState& State() const { return state_; }

    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

private:
    CameraState state_;
};

}  // namespace engine
