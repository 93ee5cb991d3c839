#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

// Analytic two-bone IK on a chain upper -> mid -> end (shoulder, elbow, hand or hip, knee,
// foot): rotates `upper` and `mid` so `end` reaches toward `target`, blended by `weight` (0..1).
// The chain bends in the plane it already bends in (a straight chain bends toward `hint`, a
// direction in world space). Out-of-reach targets stretch the chain straight toward them.
void SolveTwoBoneIK(Transform& upper, Transform& mid, Transform& end, const glm::vec3& target, float weight,
                    const glm::vec3& hint = {0, 0, 1});

// The world rotation that turns direction `from` onto direction `to` (shortest arc).
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

}  // namespace engine
