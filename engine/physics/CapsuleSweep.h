#pragma once

// Private to engine/physics (includes Bullet).

#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Where an upright capsule swept along a straight line first meets an upright box (turned about
// Y at most), worked out exactly: the box as Bullet sees it (its core, the half extents less the
// collision margin, rounded by the margin), the capsule by its segment and radius. The same
// answer Bullet's sweep gives, within its tolerance, at a small part of the cost.
struct CapsuleBoxHit {
    float fraction = 1;   // of the motion [0, 1]
    glm::vec3 normal{0};  // out of the box, world space
    glm::vec3 point{0};   // on the box's surface, world space
};

// `from`: the capsule's centre; `halfSegment`: half the length of its core segment (along Y);
// `radius`: its radius. As with Bullet's sweep, a capsule that starts touching or inside the
// box hits it at fraction 0 only when moving into it, and a zero motion never hits.
bool SweepCapsuleBox(const glm::vec3& from, const glm::vec3& motion, float halfSegment, float radius,
                     const glm::vec3& boxCenter, const glm::quat& boxRotation, const glm::vec3& coreHalf,
                     float rounding, CapsuleBoxHit& hit);

// True for a transform whose Y axis is the world's (a box turned about Y only).
bool IsUpright(const btTransform& t);

// A capsule sweep through the broadphase: upright boxes are met exactly (SweepCapsuleBox),
// everything else through Bullet's narrow phase. Objects are offered to `result`'s
// needsCollision first; hits land in `result` as in Bullet's convexSweepTest. Use:
//   CapsuleSweep sweep(capsule, from, to, cb); sweep.Run(broadphase);
struct CapsuleSweep final : btBroadphaseRayCallback {
    const btCapsuleShape& capsule;
    btTransform fromT, toT;
    btCollisionWorld::ConvexResultCallback& result;

    CapsuleSweep(const btCapsuleShape& shape, const btVector3& from, const btVector3& to,
                 btCollisionWorld::ConvexResultCallback& cb);
    bool process(const btBroadphaseProxy* proxy) override;
    void Run(btBroadphaseInterface& broadphase);
};

}  // namespace engine
