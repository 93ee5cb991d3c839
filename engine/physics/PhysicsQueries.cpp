/*
 * Runs ray casts, shape casts and overlap tests on the Bullet world and translates the results
 * into RaycastHit and Collider. Each query checks its input, syncs moved transforms, fills a
 * QueryFilter, lets Bullet call back into one of the collectors here, and converts what was
 * collected. Bullet reports hits as fractions of the path, which are multiplied by the limited
 * distance. CapsuleCast and Overlap share the scratch list objects_, so one must not run inside
 * the other on the same instance.
 */
#include "engine/physics/PhysicsQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/FastRay.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Rotation taking +Y onto `axis` (unit length).
glm::quat YTo(const glm::vec3& axis) {
    glm::vec3 y(0, 1, 0);
    float d = glm::dot(y, axis);
    if (d > 0.99999f) return glm::quat(1, 0, 0, 0);
    // Near the opposite direction both 1 + d and the cross product vanish, so a half turn about X
    // is used instead.
    if (d < -0.99999f) return glm::quat(0, 1, 0, 0);
    // The quaternion (1 + d, cross), once normalised, is the shortest turn between the two. For
    // axis (1, 0, 0), d is 0 and c is (0, 0, -1), which gives -90° about Z and takes +Y to +X.
    glm::vec3 c = glm::cross(y, axis);
    return glm::normalize(glm::quat(1 + d, c.x, c.y, c.z));
}

// Accepts objects for a query: layer in the mask, triggers by rule, not excluded.
struct QueryFilter {
    int layerMask = -1;
    bool hitTriggers = true;
    const std::vector<const btCollisionObject*>* skip = nullptr;

    bool Accept(const btBroadphaseProxy* proxy) const {
        // The broadphase group says "trigger" without touching the object.
        if (!hitTriggers && (proxy->m_collisionFilterGroup & (kTriggerStatic | kTriggerMoving))) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (layerMask != -1) {
            auto* p = ProxyOf(object);
            if (!p || !LayerMask::Contains(layerMask, p->gameObject->Layer())) return false;
        }
        if (skip && std::find(skip->begin(), skip->end(), object) != skip->end()) return false;
        // This holds even for the full mask, which skips the proxy lookup above; the callbacks use
        // ProxyOf(object)->collider without a check.
        return object->getUserPointer() != nullptr;
    }
};

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    QueryFilter filter;
    ClosestRay(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {
        // Triangles facing away from the ray are ignored, so a ray starting inside a closed mesh
        // does not hit its far side.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
};

struct AllRay final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    float length = 0;
    std::vector<RaycastHit>* hits = nullptr;
    AllRay() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    // m_closestHitFraction is never lowered here and stays 1, so Bullet goes on reporting hits
    // along the whole ray. One mesh may add several triangles; SortAndDedupe later keeps the
    // nearest.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
        hit.normal = glm::normalize(ToGlm(n));
        hit.distance = r.m_hitFraction * length;
        hit.collider = ProxyOf(r.m_collisionObject)->collider;
        hits->push_back(hit);
        return m_closestHitFraction;  // keep collecting
    }
};

struct ClosestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    QueryFilter filter;
    ClosestSweep(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
};

struct AllSweep final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length = 0;
    std::vector<RaycastHit>* hits = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        // Bullet gives a sweep's hit point in world space despite the field's name; only the
        // normal may need turning.
        hit.point = ToGlm(r.m_hitPointLocal);
        hit.normal = glm::normalize(ToGlm(n));
        hit.distance = r.m_hitFraction * length;
        hit.collider = ProxyOf(r.m_hitCollisionObject)->collider;
        hits->push_back(hit);
        return m_closestHitFraction;
    }
};

// Collects the distinct objects a shape touches (distance ≤ `within`).
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    float within = kTouchDistance;
    std::vector<const btCollisionObject*>* objects = nullptr;
    bool any = false;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Distance is negative for penetration and positive for a gap. A positive limit therefore
        // accepts near touches, while CapsuleCast sets a negative one to find only real overlap.
        if (cp.getDistance() > within) return 0;
        // Bullet may pass the probe on either side, so the other object is found by comparison.
        const btCollisionObject* other =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        any = true;
        if (objects && std::find(objects->begin(), objects->end(), other) == objects->end()) {
            objects->push_back(other);
        }
        return 0;
    }
};

// Sorting first makes the first entry of each collider its nearest. Hits A at 3, B at 2 and A at 1
// become A1, B2, A3 and then A1, B2. Entries before `first` are left alone, and the result is
// packed in place, which works because out never passes i.
void SortAndDedupe(std::vector<RaycastHit>& hits, size_t first) {
    std::sort(hits.begin() + first, hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    size_t out = first;
    for (size_t i = first; i < hits.size(); ++i) {
        bool seen = false;
        for (size_t j = first; j < out; ++j) seen = seen || hits[j].collider == hits[i].collider;
        if (!seen) hits[out++] = hits[i];
    }
    hits.resize(out);
}

// Also shortens maxDistance in place, and callers must scale fractions by that value. A direction
// of (0, 0, -2) with distance 20000 becomes (0, 0, -1) and 10000, so a hit at fraction 0.25 is
// 2500 away. The negated comparisons also turn away NaN.
bool CastInput(const glm::vec3& origin, const glm::vec3& direction, float& maxDistance, glm::vec3& dir) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0)) return false;
    float len = glm::length(direction);
    if (!(len > 1e-12f)) return false;
    dir = direction / len;
    maxDistance = std::min(maxDistance, Physics::kMaxQueryDistance);
    return true;
}

}  // namespace

bool PhysicsQueries::HitsTriggers(QueryTriggers t) const {
    return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && hitTriggers_);
}

bool PhysicsQueries::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             RaycastHit* hit, int layerMask, QueryTriggers triggers) {
    glm::vec3 dir;
    if (!CastInput(origin, direction, maxDistance, dir)) return false;
    // Done after the input check, so a rejected query costs no sync, and before the ray, so it
    // meets colliders where they are now.
    world_.SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    ClosestRay cb(from, to);
    cb.filter.layerMask = layerMask;
    cb.filter.hitTriggers = HitsTriggers(triggers);
    FastRay ray(cb, from, to);
    impl_.broadphase.rayTest(from, to, ray);
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->point = ToGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = ProxyOf(cb.m_collisionObject)->collider;
    }
    return true;
}

int PhysicsQueries::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               std::vector<RaycastHit>& hits, int layerMask, QueryTriggers triggers) {
    hits.clear();
    glm::vec3 dir;
    if (!CastInput(origin, direction, maxDistance, dir)) return 0;
    world_.SyncTransforms();
    AllRay cb;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * maxDistance);
    cb.length = maxDistance;
    cb.hits = &hits;
    cb.filter.layerMask = layerMask;
    cb.filter.hitTriggers = HitsTriggers(triggers);
    // FastRay keeps only the closest hit, so collecting all of them goes through Bullet's own ray
    // test.
    impl_.world.rayTest(cb.from, cb.to, cb);
    SortAndDedupe(hits, 0);
    return static_cast<int>(hits.size());
}

bool PhysicsQueries::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                 const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                                 std::vector<RaycastHit>* all, int layerMask, QueryTriggers triggers) {
    // Cleared before the checks, so a rejected cast leaves no old hits behind.
    if (all) all->clear();
    glm::vec3 dir;
    if (!Finite(point1) || !Finite(point2) || !std::isfinite(radius) || !(radius > 0)) return false;
    if (!CastInput(point1, direction, maxDistance, dir)) return false;
    world_.SyncTransforms();
    glm::vec3 axis = point2 - point1;
    float len = glm::length(axis);
    glm::vec3 mid = (point1 + point2) * 0.5f;
    btQuaternion rot = ToBt(len > 1e-6f ? YTo(axis / len) : glm::quat(1, 0, 0, 0));
    btSphereShape sphere(radius);
    btCapsuleShape capsule(radius, len);
    // Below this length the axis has no usable direction, so the capsule is treated as a sphere.
    // The capsule's height is the distance between its end centres, without the caps.
    const btConvexShape* shape = len > 1e-6f ? static_cast<btConvexShape*>(&capsule) : &sphere;
    btTransform from(rot, ToBt(mid)), to(rot, ToBt(mid + dir * maxDistance));

    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = HitsTriggers(triggers);
    // A member list keeps its capacity between queries, which saves an allocation each time.
    auto& skip = objects_;
    skip.clear();
    // Colliders the cast starts inside show up as hits at fraction 0 (or not at all); only then
    // is the start pose tested and those colliders left out of a second sweep.
    auto excludeStartInside = [&] {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btConvexShape*>(shape));
        probe.setWorldTransform(from);
        OverlapCollector inside;
        inside.filter = filter;
        inside.self = &probe;
        // Only colliders entered deeper than kPenetration count as inside; one that is merely
        // touched at the start is still reported.
        inside.within = -kPenetration;
        inside.objects = &skip;
        impl_.world.contactTest(&probe, inside);
        return !skip.empty();
    };
    // A fraction of the path, not a distance: for a cast of 100 units it is 0.001 units.
    constexpr float kStartHit = 1e-5f;
    if (all) {
        AllSweep cb;
        cb.filter = filter;
        cb.length = maxDistance;
        cb.hits = all;
        impl_.world.convexSweepTest(shape, from, to, cb);
        bool early = std::any_of(all->begin(), all->end(),
                                 [&](const RaycastHit& h) { return h.distance <= kStartHit * maxDistance; });
        // The sweep has already gathered what lies further on, so the colliders around the start
        // are simply erased, with no second sweep.
        if (early && excludeStartInside()) {
            all->erase(std::remove_if(all->begin(), all->end(),
                                      [&](const RaycastHit& h) {
                                          PhysicsProxy* p = ProxyOf(*h.collider);
                                          return p && std::find(skip.begin(), skip.end(), p->object.get()) !=
                                                          skip.end();
                                      }),
                       all->end());
        }
        SortAndDedupe(*all, 0);
        return !all->empty();
    }
    ClosestSweep cb(from.getOrigin(), to.getOrigin());
    cb.filter = filter;
    impl_.world.convexSweepTest(shape, from, to, cb);
    // The closest sweep keeps one hit, so a collider around the start would hide everything behind
    // it; a second sweep without those colliders finds the next one. If none is deep enough to be
    // skipped, the first hit stands.
    if (cb.hasHit() && cb.m_closestHitFraction <= kStartHit && excludeStartInside()) {
        ClosestSweep again(from.getOrigin(), to.getOrigin());
        again.filter = filter;
        again.filter.skip = &skip;
        impl_.world.convexSweepTest(shape, from, to, again);
        cb = again;
    }
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->point = ToGlm(cb.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = ProxyOf(cb.m_hitCollisionObject)->collider;
    }
    return true;
}

int PhysicsQueries::Overlap(const glm::vec3& point1, const glm::vec3& point2, float radius,
                            const glm::vec3* boxHalfExtents, const glm::quat& orientation,
                            std::vector<Collider*>* out, int layerMask, QueryTriggers triggers) {
    if (out) out->clear();
    if (!Finite(point1) || !Finite(point2)) return 0;
    // Only the shape in use is checked: a box needs all three half extents above zero, while a
    // round shape needs a positive radius.
    if (boxHalfExtents
            ? !(Finite(*boxHalfExtents) && glm::all(glm::greaterThan(*boxHalfExtents, glm::vec3(0))))
            : !(std::isfinite(radius) && radius > 0)) {
        return 0;
    }
    world_.SyncTransforms();
    glm::vec3 axis = point2 - point1;
    float len = glm::length(axis);
    glm::quat rot = boxHalfExtents ? orientation : (len > 1e-6f ? YTo(axis / len) : glm::quat(1, 0, 0, 0));
    // All three shapes are built although one is used, so the radius is raised here to keep the
    // round ones valid when a box query passes 0.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCapsuleShape capsule(std::max(radius, 1e-4f), len);
    btBoxShape box(boxHalfExtents ? ToBt(*boxHalfExtents) : btVector3(1, 1, 1));
    // The margin is at most half the thinnest half extent, so a flat box keeps a core inside it.
    // With half extents (1, 0.02, 1) it cannot exceed 0.01.
    box.setMargin(std::min(kTriggerMargin,
                           boxHalfExtents
                               ? std::min({boxHalfExtents->x, boxHalfExtents->y, boxHalfExtents->z}) * 0.5f
                               : kTriggerMargin));
    btCollisionShape* shape = boxHalfExtents ? static_cast<btCollisionShape*>(&box)
                              : len > 1e-6f  ? static_cast<btCollisionShape*>(&capsule)
                                             : &sphere;
    // The probe is never added to the world; contactTest only needs its shape and transform.
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    probe.setWorldTransform(btTransform(ToBt(rot), ToBt((point1 + point2) * 0.5f)));
    auto& objects = objects_;
    objects.clear();
    OverlapCollector cb;
    cb.filter.layerMask = layerMask;
    cb.filter.hitTriggers = HitsTriggers(triggers);
    cb.self = &probe;
    cb.objects = &objects;
    impl_.world.contactTest(&probe, cb);
    if (out) {
        // The filter let through only objects that carry a user pointer, and the collector stored
        // each once, so out gets no duplicates.
        for (const btCollisionObject* o : objects) out->push_back(ProxyOf(o)->collider);
    }
    // Counted from the scratch list, so a caller that passes a null out still learns how many were
    // touched.
    return static_cast<int>(objects.size());
}

}  // namespace engine
