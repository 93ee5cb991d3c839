/*
 * Pulls a wanted camera position toward its pivot when a sphere cast finds something between them.
 * Resolve returns `wanted` unchanged when there is no cast to use or nothing in the way; otherwise
 * it tries raising the whole arm, if lifting is set up, and failing that shortens it. Each call
 * resets `obstructed_`, which stays true even if the raised arm is clear.
 */
#include "engine/camera/CameraCollider.h"

#include <algorithm>

namespace engine {

void CameraCollider::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("radius", radius);
    v("minimumDistance", minimumDistance);
    v("liftHeight", liftHeight);
    v("liftStep", liftStep);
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
    // Capped at the distance so the final clamp has ordered bounds: with a hit at 0.3, a minimum
    // of 1, a distance of 4 and no lift, the camera ends 1 from the pivot.
    const float keep = std::min(minimumDistance, distance);
    if (hit < keep && liftHeight > 0 && liftStep > 0) {
        const glm::vec3 up(0, 1, 0);
        // The tolerance keeps rounding from dropping the last step.
        for (float lift = liftStep; lift <= liftHeight + 1e-4f; lift += liftStep) {
            float above = 0;
            if ((*cast)(pivot, up, radius, lift, above) && above < lift) break;  // a ceiling
            glm::vec3 raised = pivot + up * lift;
            float raisedHit = 0;
            if (!(*cast)(raised, dir, radius, distance, raisedHit) || raisedHit >= distance) return wanted + up * lift;
            if (raisedHit >= keep) return raised + dir * raisedHit;
        }
    }
    return pivot + dir * std::clamp(hit, keep, distance);
}

}  // namespace engine
