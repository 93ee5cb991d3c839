#include "game/world/MoverHeading.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace MoverHeading {

glm::quat Toward(const glm::vec3& from, const glm::vec3& to, bool dropHeight, const glm::quat& current) {
    glm::vec3 d = to - from;
    if (dropHeight) d.y = 0;
    // Straight up or down (or no move at all) has no yaw: keep facing as before.
    if (d.x * d.x + d.z * d.z < 1e-10f) return current;
    // The look rotation faces -z in glm's convention; our objects face +z.
    glm::quat look = glm::quatLookAt(glm::normalize(-d), glm::vec3(0, 1, 0));
    look.x = 0;
    look.z = 0;
    float len = glm::length(look);
    return len < 1e-6f ? current : look / len;
}

int NextWaypoint(int index, int count, bool& backward) {
    const int last = std::max(count - 1, 0);
    if (index >= last) backward = true;
    int next;
    if (index <= 0) {
        backward = false;
        next = 1;
    } else {
        next = backward ? index - 1 : index + 1;
    }
    return std::clamp(next, 0, last);
}

void TurnToward(engine::Transform& t, const glm::quat& target, float rotationSpeed, float dt) {
    float k = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    glm::quat from = t.Rotation();
    glm::quat to = glm::dot(from, target) < 0 ? -target : target;
    glm::quat q = from + (to - from) * k;
    float len = glm::length(q);
    if (len > 1e-6f) t.SetRotation(q / len);
}

}  // namespace MoverHeading
