#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/Physics.h"

class btCollisionObject;

namespace engine {

class Collider;
class PhysicsWorld;
struct PhysicsWorldImpl;

// The ray, shape-cast and overlap queries of one PhysicsWorld, which owns it and forwards its
// query methods here (Physics.h states the contracts). Each query first syncs the world's moved
// colliders, then filters by layer mask and trigger rule and converts Bullet's results.
class PhysicsQueries {
public:
    PhysicsQueries(PhysicsWorld& world, PhysicsWorldImpl& impl) : world_(world), impl_(impl) {}
    PhysicsQueries(const PhysicsQueries&) = delete;
    PhysicsQueries& operator=(const PhysicsQueries&) = delete;

    // What QueryTriggers::UseGlobal means: whether triggers are reported.
    bool HitTriggersByDefault() const { return hitTriggers_; }
    void SetHitTriggersByDefault(bool hit) { hitTriggers_ = hit; }

    // Closest hit; `hit` may be null when only the yes or no matters.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                 int layerMask, QueryTriggers triggers);
    // Every hit, nearest first, one per collider.
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::vector<RaycastHit>& hits, int layerMask, QueryTriggers triggers);
    // A capsule between sphere centres `point1` and `point2` (a sphere when they meet). With `all`
    // every hit goes there and `hit` is unused; otherwise the closest goes to `hit` (may be null).
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                     const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                     std::vector<RaycastHit>* all, int layerMask, QueryTriggers triggers);
    // Colliders touching a capsule (or sphere), or with `boxHalfExtents` a box turned by
    // `orientation`. `out` may be null when only the count matters.
    int Overlap(const glm::vec3& point1, const glm::vec3& point2, float radius,
                const glm::vec3* boxHalfExtents, const glm::quat& orientation, std::vector<Collider*>* out,
                int layerMask, QueryTriggers triggers);

private:
    bool HitsTriggers(QueryTriggers t) const;

    PhysicsWorld& world_;
    PhysicsWorldImpl& impl_;
    // Scratch kept across queries so they allocate nothing once grown: a cast's start-inside
    // exclusions, or the objects an overlap found.
    std::vector<const btCollisionObject*> objects_;
    bool hitTriggers_ = true;
};

}  // namespace engine
