#pragma once

// Private to engine/physics (includes Bullet).

#include <btBulletCollisionCommon.h>

namespace engine {

// Closest-hit ray through the broadphase, for queries and controller probes. Boxes, the bulk of
// a level, are hit exactly by a slab test (Bullet's convex ray rounds their edges by the margin
// and costs several times more); everything else goes through Bullet's narrow phase. A ray
// starting inside a box does not hit it. Objects are offered to `result`'s needsCollision first;
// hits land in `result` as in a Bullet closest-ray test. Use:
//   FastRay ray(cb, from, to); broadphase.rayTest(from, to, ray);
struct FastRay final : btBroadphaseRayCallback {
    btCollisionWorld::ClosestRayResultCallback& result;
    btTransform fromT, toT;
    btVector3 from, to;

    FastRay(btCollisionWorld::ClosestRayResultCallback& r, const btVector3& a, const btVector3& b);
    bool process(const btBroadphaseProxy* proxy) override;
};

}  // namespace engine
