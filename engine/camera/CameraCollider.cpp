/*
 * Pulls a wanted camera position back along the line from the pivot to where a cast sphere first
 * touches something. Without a hit, a cast function or a usable distance, the wanted position is
 * returned unchanged.
 */
#include "engine/camera/CameraCollider.h"

#include <algorithm>

namespace engine {

void CameraCollider::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("radius", radius);
    v("minimumDistance", minimumDistance);
}

glm::vec3 CameraCollider::Resolve(const glm::vec3& pivot, const glm::vec3& wanted) const {
    obstructed_ = false;
    glm::vec3 offset = wanted - pivot;
    float distance = glm::length(offset);
    if (distance < 1e-4f) return wanted;
    const SphereCastFn* cast = &cast_;
    if (!*cast) {
        CameraSystem* system = CameraSystem::Current();
        if (!system || !system->SphereCast()) return wanted;
        cast = &system->SphereCast();
    }
    glm::vec3 dir = offset / distance;
    float hit = 0;
    if (!(*cast)(pivot, dir, radius, distance, hit) || hit >= distance) return wanted;
    obstructed_ = true;
    // Capping the minimum keeps the clamp bounds in order: with minimumDistance 1 and distance
    // 0.6, the camera stays at 0.6.
    return pivot + dir * std::clamp(hit, std::min(minimumDistance, distance), distance);
}

}  // namespace engine
