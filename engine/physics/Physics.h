#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggers {
    UseGlobal,  // the project default (ProjectSettings/Physics.json "queriesHitTriggers")
    Ignore,
    Collide,
};

// One hit of a cast. `distance` is along the cast direction [units]; for shape casts `point` is
// the contact point on the surface and `normal` points from the surface towards the caster.
struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
};

// Queries against the current runtime's physics world. Every query first brings moved colliders
// up to date, so it sees where things are now. Directions need not be normalised (a zero one
// gives no hit); a distance of zero, a negative or non-finite one gives no hit; distances above
// 10000 are cut to it. Casts do not report colliders they start inside. The "All" and overlap
// variants write into a caller-owned vector (cleared first) and allocate nothing once it has
// grown; hits are sorted by distance.
class Physics {
public:
    static constexpr float kMaxQueryDistance = 10000;

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit, int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = kMaxQueryDistance,
                        int layerMask = LayerMask::DefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                          std::vector<RaycastHit>& hits, int layerMask = LayerMask::DefaultRaycastLayers,
                          QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           float maxDistance, RaycastHit& hit,
                           int layerMask = LayerMask::DefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                             float maxDistance, std::vector<RaycastHit>& hits,
                             int layerMask = LayerMask::DefaultRaycastLayers,
                             QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A capsule between the centres of its end spheres `point1` and `point2`.
    static bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                            const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                            int layerMask = LayerMask::DefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Colliders touching or inside the shape (each once, nearest first is not guaranteed).
    static int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                             int layerMask = LayerMask::AllLayers,
                             QueryTriggers triggers = QueryTriggers::UseGlobal);
    static int OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                              std::vector<Collider*>& out, int layerMask = LayerMask::AllLayers,
                              QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A box of half extents `halfExtents` turned by `orientation`.
    static int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<Collider*>& out,
                          const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                          int layerMask = LayerMask::AllLayers,
                          QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool CheckSphere(const glm::vec3& center, float radius,
                            int layerMask = LayerMask::DefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool CheckCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                             int layerMask = LayerMask::DefaultRaycastLayers,
                             QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Gravity of the current world [units/s²].
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
};

}  // namespace engine
