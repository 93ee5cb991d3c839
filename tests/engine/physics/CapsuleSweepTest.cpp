// The exact capsule-against-box sweep the character controller uses, checked against Bullet's own
// convex sweep (the slow, general answer) on random upright boxes and capsule moves.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/CapsuleSweep.h"

using namespace engine;

namespace {

struct BulletSweep {
    bool hit = false;
    float fraction = 1;
    btVector3 normal{0, 0, 0};
};

BulletSweep Oracle(const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                   btCollisionObject& box) {
    btCollisionWorld::ClosestConvexResultCallback cb(from, to);
    btCollisionWorld::objectQuerySingle(&capsule, btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &box,
                                        box.getCollisionShape(), box.getWorldTransform(), cb, 0);
    BulletSweep r;
    r.hit = cb.hasHit();
    r.fraction = cb.m_closestHitFraction;
    r.normal = cb.m_hitNormalWorld;
    return r;
}

TEST(CapsuleSweepTest, AgreesWithBulletsSweepOnRandomUprightBoxes) {
    Random rng(7);
    btCapsuleShape capsule(0.4f, 1.2f);  // radius, segment length: a 2 m controller
    int hits = 0, compared = 0;
    for (int i = 0; i < 4000; ++i) {
        glm::vec3 size(rng.Range(0.1f, 6.0f), rng.Range(0.1f, 3.0f), rng.Range(0.1f, 6.0f));
        btBoxShape shape(btVector3(size.x, size.y, size.z) * 0.5f);
        btCollisionObject box;
        box.setCollisionShape(&shape);
        btQuaternion yaw(btVector3(0, 1, 0), rng.Range(0.0f, 6.283f) * (i % 3 == 0 ? 0.0f : 1.0f));
        box.setWorldTransform(btTransform(yaw, btVector3(0, 0, 0)));
        // Starts outside the box and moves somewhere near it: onto faces, edges and corners.
        glm::vec3 start;
        do {
            start = {rng.Range(-6.0f, 6.0f), rng.Range(-4.0f, 4.0f), rng.Range(-6.0f, 6.0f)};
        } while (glm::all(glm::lessThan(glm::abs(start), size * 0.5f + glm::vec3(0.45f, 1.05f, 0.45f))));
        glm::vec3 target(rng.Range(-2.0f, 2.0f), rng.Range(-1.5f, 1.5f), rng.Range(-2.0f, 2.0f));
        glm::vec3 motion = (target - start) * rng.Range(0.2f, 1.5f);
        btVector3 from(start.x, start.y, start.z), to = from + btVector3(motion.x, motion.y, motion.z);
        BulletSweep expected = Oracle(capsule, from, to, box);
        CapsuleBoxHit got;
        bool hit = SweepCapsuleBox(
            start, motion, capsule.getHalfHeight(), capsule.getRadius(), glm::vec3(0),
            glm::quat(yaw.getW(), yaw.getX(), yaw.getY(), yaw.getZ()),
            glm::vec3(shape.getHalfExtentsWithoutMargin().x(), shape.getHalfExtentsWithoutMargin().y(),
                      shape.getHalfExtentsWithoutMargin().z()),
            shape.getMargin(), got);
        SCOPED_TRACE(testing::Message() << "case " << i);
        const float length = glm::length(motion);
        // Grazing moves may go either way within Bullet's tolerance.
        if (hit != expected.hit) {
            float at = hit ? got.fraction : expected.fraction;
            EXPECT_GT(at, 0.995f) << "only a graze at the very end may differ";
            continue;
        }
        if (!hit) continue;
        ++hits;
        ++compared;
        // Bullet's sweep stops within about a millimetre of contact, measured across the surface:
        // further back along a move that comes in at a slant.
        glm::vec3 n(expected.normal.x(), expected.normal.y(), expected.normal.z());
        const float approach = std::max(0.05f, -glm::dot(glm::normalize(n), motion / length));
        EXPECT_NEAR(got.fraction * length, expected.fraction * length, 1e-3f + 1.5e-3f / approach);
        EXPECT_GE(got.fraction, expected.fraction - 1e-5f) << "the exact answer is never earlier";
        if (got.fraction > 0) {
            EXPECT_GT(glm::dot(glm::normalize(n), got.normal), 0.99f);
        }
    }
    EXPECT_GT(hits, 1000);  // the cases really reach the boxes
    EXPECT_EQ(compared, hits);
}

TEST(CapsuleSweepTest, TouchingHitsOnlyWhenMovingIn) {
    const glm::vec3 core(1, 0.5f, 1);
    CapsuleBoxHit hit;
    // Standing on the box's top, 0.0005 above its rounded surface.
    const glm::vec3 on(0, 0.5f + 0.4f + 0.6f + 0.0005f, 0);
    EXPECT_TRUE(SweepCapsuleBox(on, {0, -0.5f, 0}, 0.6f, 0.4f, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                core - 0.04f, 0.04f, hit));
    EXPECT_EQ(hit.fraction, 0);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    EXPECT_FALSE(SweepCapsuleBox(on, {0.5f, 0, 0}, 0.6f, 0.4f, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                 core - 0.04f, 0.04f, hit));  // sliding along it
    EXPECT_FALSE(SweepCapsuleBox(on, {0, 0.5f, 0}, 0.6f, 0.4f, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                 core - 0.04f, 0.04f, hit));  // leaving it
    EXPECT_FALSE(SweepCapsuleBox(on, {0, 0, 0}, 0.6f, 0.4f, glm::vec3(0), glm::quat(1, 0, 0, 0), core - 0.04f,
                                 0.04f, hit));  // not moving
}

}  // namespace
