/*
 * Tests one ray against each object the broadphase offers and keeps the nearest hit in a Bullet
 * closest-ray callback. The constructor fills the inverse direction, signs and length that the
 * broadphase needs to walk its tree, then process runs once per candidate. The callback's
 * m_closestHitFraction is shared by both the box test and Bullet's own, so each hit narrows what
 * later objects must beat.
 */
#include "engine/physics/FastRay.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

FastRay::FastRay(btCollisionWorld::ClosestRayResultCallback& r, const btVector3& a, const btVector3& b)
    : result(r), fromT(btQuaternion::getIdentity(), a), toT(btQuaternion::getIdentity(), b), from(a), to(b) {
    btVector3 dir = (b - a).normalized();
    for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(b - a);
}

bool FastRay::process(const btBroadphaseProxy* proxy) {
    if (result.m_closestHitFraction == 0) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(const_cast<btCollisionObject*>(object)->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(object), shape,
                                        object->getWorldTransform(), result);
        return true;
    }
    const btTransform& t = object->getWorldTransform();
    btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    // In box space the ray is a + s * d with s from 0 to 1, so enter is directly the hit fraction.
    // For half = 1, a.x = -3 and d.x = 4, the x slab spans 0.5 to 1.
    btVector3 a = t.invXform(from), d = t.invXform(to) - a;
    float enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(a[i]) > half[i]) return true;
            continue;
        }
        float t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) enter = t1, axis = i;
        exit = std::min(exit, t2);
    }
    // A negative enter means the ray starts inside the box or past it.
    if (axis < 0 || enter > exit || enter < 0 || enter >= result.m_closestHitFraction) return true;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    result.m_closestHitFraction = enter;
    result.m_collisionObject = object;
    result.m_hitNormalWorld = t.getBasis() * n;
    result.m_hitPointWorld = from.lerp(to, enter);
    return true;
}

}  // namespace engine
