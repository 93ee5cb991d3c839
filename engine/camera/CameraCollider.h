#pragma once

#include <glm/glm.hpp>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Component.h"

namespace engine {

// Keeps the virtual camera on the same object in front of walls ("CameraCollider"): a sphere of
// `radius` is cast from the follow target toward the wanted camera position, and the camera
// stops where it would touch. Switched with SetEnabled (the game turns it off in first person).
class CameraCollider final : public Component {
public:
    float radius = 0.2f;        // metres
    float minimumDistance = 0;  // never closer to the target than this, metres
    // When the way back is blocked closer than minimumDistance (the target dropped below a
    // ledge), the whole arm rises in steps of liftStep up to liftHeight until it clears or keeps
    // minimumDistance, so the camera looks down over the obstacle instead of pressing against the
    // target. 0: no lift.
    float liftHeight = 0;  // metres
    float liftStep = 0.5f;  // metres

    void Fields(FieldVisitor& v) override;
    // The cast to use instead of the camera system's (tests, special cases).
    void SetSphereCast(SphereCastFn fn) { cast_ = std::move(fn); }
    // The camera position that keeps clear of obstacles between `pivot` and `wanted`.
    glm::vec3 Resolve(const glm::vec3& pivot, const glm::vec3& wanted) const;
    bool IsObstructed() const { return obstructed_; }

private:
    SphereCastFn cast_;
    mutable bool obstructed_ = false;
};

}  // namespace engine
