#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Transform;
}

// How the movers that face their travel turn: toward a heading that keeps only the yaw of the
// look along their way, eased each frame.
namespace MoverHeading {

// The yaw-only rotation that faces from `from` toward `to` (+z forward); `dropHeight` ignores the
// height difference first. `current` when the two points are the same.
glm::quat Toward(const glm::vec3& from, const glm::vec3& to, bool dropHeight, const glm::quat& current);

// The waypoint a mover on a there-and-back path faces on reaching waypoint `index` of `count`:
// the next one on the way out, the previous one once it has turned at the last (`backward` keeps
// the direction between calls; waypoint 0 starts the way out again). Always a valid index, also
// for a path of one point.
int NextWaypoint(int index, int count, bool& backward);

// Turns `t`'s world rotation from where it is toward `target`: a linear blend at
// rotationSpeed × dt (clamped to 0..1), along the shorter way.
void TurnToward(engine::Transform& t, const glm::quat& target, float rotationSpeed, float dt);

}  // namespace MoverHeading
