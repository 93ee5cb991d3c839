/*
 * Static front for physics queries that forwards each call to the current world. The world is
 * looked up anew on every call, and without one a query reports no hits and gravity falls back to
 * a default. Sphere queries are passed on as capsules whose two end points coincide, so casts
 * share one world method and overlaps another. Callers' vectors are cleared here first, so old
 * results never survive a call without a world.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, &hit, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The null hit asks for a yes or no only.
    return w && w->Raycast(origin, direction, maxDistance, nullptr, layerMask, triggers);
}

int Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::vector<RaycastHit>& hits, int layerMask, QueryTriggers triggers) {
    hits.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(origin, direction, maxDistance, hits, layerMask, triggers) : 0;
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         RaycastHit& hit, int layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Of the two result arguments, the pointer to a single hit asks for the nearest one and the
    // null vector declines the full list; SphereCastAll passes them the other way round.
    return w &&
           w->CapsuleCast(origin, origin, radius, direction, maxDistance, &hit, nullptr, layerMask, triggers);
}

int Physics::SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           float maxDistance, std::vector<RaycastHit>& hits, int layerMask,
                           QueryTriggers triggers) {
    hits.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return 0;
    w->CapsuleCast(origin, origin, radius, direction, maxDistance, nullptr, &hits, layerMask, triggers);
    // The world's cast returns only a bool, so the count is taken from the filled vector.
    return static_cast<int>(hits.size());
}

bool Physics::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                          const glm::vec3& direction, float maxDistance, RaycastHit& hit, int layerMask,
                          QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w &&
           w->CapsuleCast(point1, point2, radius, direction, maxDistance, &hit, nullptr, layerMask, triggers);
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out, int layerMask,
                           QueryTriggers triggers) {
    out.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    // Null half extents mean a round shape, for which the identity rotation (w comes first in
    // glm::quat) is just a filler.
    return w ? w->Overlap(center, center, radius, nullptr, glm::quat(1, 0, 0, 0), &out, layerMask, triggers)
             : 0;
}

int Physics::OverlapCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius,
                            std::vector<Collider*>& out, int layerMask, QueryTriggers triggers) {
    out.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Overlap(point1, point2, radius, nullptr, glm::quat(1, 0, 0, 0), &out, layerMask, triggers)
             : 0;
}

int Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<Collider*>& out,
                        const glm::quat& orientation, int layerMask, QueryTriggers triggers) {
    out.clear();
    PhysicsWorld* w = PhysicsWorld::Current();
    // Half extents that are not null select the box; the doubled centre and zero radius only fill
    // the capsule's arguments.
    return w ? w->Overlap(center, center, 0, &halfExtents, orientation, &out, layerMask, triggers) : 0;
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    // No list is wanted, so null is passed and only the returned count matters.
    return w && w->Overlap(center, center, radius, nullptr, glm::quat(1, 0, 0, 0), nullptr, layerMask,
                           triggers) > 0;
}

bool Physics::CheckCapsule(const glm::vec3& point1, const glm::vec3& point2, float radius, int layerMask,
                           QueryTriggers triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Overlap(point1, point2, radius, nullptr, glm::quat(1, 0, 0, 0), nullptr, layerMask,
                           triggers) > 0;
}

glm::vec3 Physics::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world callers still get a usable downward pull.
    return w ? w->Gravity() : glm::vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    // Without a world the value is dropped, not kept for a later one.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(gravity);
}

}  // namespace engine
