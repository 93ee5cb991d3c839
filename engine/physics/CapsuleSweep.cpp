#include "engine/physics/CapsuleSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorldImpl.h"

// The capsule meets the rounded box where its segment comes within radius + rounding of the
// box's core; sliding the core along the segment's length turns that into a point (the
// capsule's centre) meeting a taller core rounded by radius + rounding: a ray against a
// rounded box. The ray enters the box grown by the rounding on a face, an edge or a corner
// region, and only the last two need more than the slab test: an edge is a cylinder, a corner
// the three cylinders (and the sphere) meeting there.

namespace engine {

namespace {

constexpr float kTouch = 1e-3f;  // this close counts as touching, as in Bullet's sweep
constexpr float kInf = std::numeric_limits<float>::infinity();

// Earliest t in [0, 1] at which o + t·d is within `radius` of the point `c` (a box corner).
float RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float radius) {
    const glm::vec3 m = o - c;
    const float a = glm::dot(d, d), b = glm::dot(m, d), k = glm::dot(m, m) - radius * radius;
    const float disc = b * b - a * k;
    if (a <= 0 || disc < 0) return kInf;
    const float t = (-b - std::sqrt(disc)) / a;
    return t >= 0 && t <= 1 ? t : kInf;
}

// Earliest t in [0, 1] at which o + t·d is within `radius` of the box edge that runs along
// `axis` through `corner` (to the corner mirrored on that axis): its cylinder and end spheres.
float RayEdge(const glm::vec3& o, const glm::vec3& d, const glm::vec3& corner, int axis,
              const glm::vec3& half, float radius) {
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    float best = kInf;
    const float mi = o[i] - corner[i], mj = o[j] - corner[j];
    const float a = d[i] * d[i] + d[j] * d[j];
    const float b = mi * d[i] + mj * d[j];
    const float k = mi * mi + mj * mj - radius * radius;
    const float disc = b * b - a * k;
    if (a > 0 && disc >= 0) {
        const float t = (-b - std::sqrt(disc)) / a;
        if (t >= 0 && t <= 1 && std::fabs(o[axis] + t * d[axis]) <= half[axis]) best = t;
    }
    glm::vec3 other = corner;
    other[axis] = -corner[axis];
    best = std::min(best, RaySphere(o, d, corner, radius));
    best = std::min(best, RaySphere(o, d, other, radius));
    return best;
}

glm::vec3 Corner(const glm::vec3& half, int bits) {
    return {bits & 1 ? half.x : -half.x, bits & 2 ? half.y : -half.y, bits & 4 ? half.z : -half.z};
}

// Earliest t in [0, 1] at which o + t·d is within `radius` of the box |x| <= half; the origin
// is outside that rounded box.
float RayRoundedBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& half, float radius) {
    float enter = 0, exit = 1;
    for (int i = 0; i < 3; ++i) {
        const float lo = -half[i] - radius, hi = half[i] + radius;
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo || o[i] > hi) return kInf;
            continue;
        }
        float t1 = (lo - o[i]) / d[i], t2 = (hi - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return kInf;
    }
    const glm::vec3 p = o + d * enter;
    int below = 0, above = 0;
    for (int i = 0; i < 3; ++i) {
        if (p[i] < -half[i]) below |= 1 << i;
        if (p[i] > half[i]) above |= 1 << i;
    }
    const int region = below | above;
    if ((region & (region - 1)) == 0) return enter;  // a face (or none): the slab answer
    if (region == 7) {
        // A corner region: the three edges meeting at that corner.
        const glm::vec3 c = Corner(half, above);
        float best = kInf;
        for (int axis = 0; axis < 3; ++axis) best = std::min(best, RayEdge(o, d, c, axis, half, radius));
        return best;
    }
    const int axis = region == 3 ? 2 : region == 5 ? 1 : 0;  // the edge runs along the unset axis
    return RayEdge(o, d, Corner(half, above), axis, half, radius);
}

}  // namespace

bool SweepCapsuleBox(const glm::vec3& from, const glm::vec3& motion, float halfSegment, float radius,
                     const glm::vec3& boxCenter, const glm::quat& boxRotation, const glm::vec3& coreHalf,
                     float rounding, CapsuleBoxHit& hit) {
    if (glm::dot(motion, motion) < 1e-14f) return false;
    const glm::quat toLocal = glm::conjugate(boxRotation);
    const glm::vec3 o = toLocal * (from - boxCenter), d = toLocal * motion;
    const glm::vec3 half = coreHalf + glm::vec3(0, halfSegment, 0);
    const float reach = radius + rounding;

    glm::vec3 nearest = glm::clamp(o, -half, half);
    glm::vec3 off = o - nearest;
    float t = 0;
    glm::vec3 n;
    const float dist2 = glm::dot(off, off);
    if (dist2 <= (reach + kTouch) * (reach + kTouch)) {
        // Touching or inside: a hit now when moving in; moving sideways or away meets nothing.
        if (dist2 > 1e-12f) {
            n = off / std::sqrt(dist2);
        } else {
            const glm::vec3 depth = half - glm::abs(o);
            const int axis = depth.x <= depth.y && depth.x <= depth.z ? 0 : depth.y <= depth.z ? 1 : 2;
            n = glm::vec3(0);
            n[axis] = o[axis] >= 0 ? 1.0f : -1.0f;
        }
        if (glm::dot(d, n) >= 0) return false;
    } else {
        t = RayRoundedBox(o, d, half, reach);
        if (!(t <= 1)) return false;
        const glm::vec3 at = o + d * t;
        nearest = glm::clamp(at, -half, half);
        off = at - nearest;
        const float len = glm::length(off);
        if (len < 1e-9f) return false;
        n = off / len;
    }
    // The point met on the box: on its core where the segment came closest, out by the rounding.
    glm::vec3 core = nearest;
    core.y = std::clamp(nearest.y, -coreHalf.y, coreHalf.y);
    hit.fraction = t;
    hit.normal = boxRotation * n;
    hit.point = boxCenter + boxRotation * (core + n * rounding);
    return true;
}

bool IsUpright(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    return std::fabs(m[0][1]) < 1e-6f && std::fabs(m[2][1]) < 1e-6f && std::fabs(m[1][0]) < 1e-6f &&
           std::fabs(m[1][2]) < 1e-6f && m[1][1] > 0;
}

CapsuleSweep::CapsuleSweep(const btCapsuleShape& shape, const btVector3& from, const btVector3& to,
                           btCollisionWorld::ConvexResultCallback& cb)
    : capsule(shape),
      fromT(btQuaternion::getIdentity(), from),
      toT(btQuaternion::getIdentity(), to),
      result(cb) {
    btVector3 motion = to - from;
    btVector3 dir = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
    for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(motion);
}

bool CapsuleSweep::process(const btBroadphaseProxy* proxy) {
    if (result.m_closestHitFraction == 0) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& t = object->getWorldTransform();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE || !IsUpright(t)) {
        btCollisionWorld::objectQuerySingle(&capsule, fromT, toT, object, shape, t, result, 0);
        return true;
    }
    const auto* box = static_cast<const btBoxShape*>(shape);
    CapsuleBoxHit hit;
    if (!SweepCapsuleBox(ToGlm(fromT.getOrigin()), ToGlm(toT.getOrigin() - fromT.getOrigin()),
                         capsule.getHalfHeight(), capsule.getRadius(), ToGlm(t.getOrigin()),
                         ToGlm(t.getRotation()), ToGlm(box->getHalfExtentsWithoutMargin()), box->getMargin(),
                         hit) ||
        hit.fraction >= result.m_closestHitFraction) {
        return true;
    }
    btCollisionWorld::LocalConvexResult r(object, nullptr, ToBt(hit.normal), ToBt(hit.point), hit.fraction);
    result.addSingleResult(r, true);
    return true;
}

void CapsuleSweep::Run(btBroadphaseInterface& broadphase) {
    btVector3 aabbMin, aabbMax;
    capsule.getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    broadphase.rayTest(fromT.getOrigin(), toT.getOrigin(), *this, aabbMin, aabbMax);
}

}  // namespace engine
