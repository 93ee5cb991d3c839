/*
 * Checks the geometry of transforms: Euler conversion, parenting, change tracking and child order.
 * Angles are in degrees and forward is +Z. The expected positions are worked out by hand and
 * compared with a small tolerance, because rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 200, 30}, {80, 45, 300}};
    for (const glm::vec3& e : cases) {
        glm::quat q = Transform::EulerToQuat(e);
        glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        // One rotation can have several Euler triples, and q and -q mean the same rotation, so the
        // test compares quaternions by the absolute value of their dot product, which is 1 when
        // they agree.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // Y then X: yaw 90 turns forward to +X; pitch 90 turns forward down.
    ExpectNear(Transform::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Transform::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST(TransformTest, ParentingKeepsOrResetsTheWorldPose) {
    TestWorld world;
    GameObject& parent = GameObject::Create("p");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("c");
    child.GetTransform().SetPosition({10, 0, 4});
    // Passing true keeps the world pose, so the local one is recalculated. The child lies 4 along
    // world +Z from the parent; a yaw of 90 degrees makes that the parent's -X, and the scale of 2
    // halves it, giving (-2, 0, 0).
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(child.GetTransform().Position(), {10, 0, 4});
    ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {1, 1, 1});
    parent.GetTransform().Translate({0, 5, 0});
    ExpectNear(child.GetTransform().Position(), {10, 5, 4});
    ExpectNear(parent.GetTransform().InverseTransformPoint(child.GetTransform().Position()), {-2, 0, 0});

    GameObject& other = GameObject::Create("o");
    // Passing false keeps the local pose instead; at local zero the object lands on the parent, by
    // now at (10, 5, 0).
    other.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(other.GetTransform().Position(), {10, 5, 0});
    EXPECT_FALSE(parent.GetTransform().SetParent(&child.GetTransform())) << "no cycles";
}

TEST(TransformTest, VersionChangesWhenAnAncestorMoves) {
    TestWorld world;
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b", &a.GetTransform());
    b.GetTransform().Position();
    // Taken after a read of the position, so it belongs to a world pose that was already in use.
    uint32_t v = b.GetTransform().Version();
    a.GetTransform().SetPosition({1, 0, 0});
    // Nothing was called on b in between; moving its parent alone has to change the version.
    EXPECT_NE(b.GetTransform().Version(), v);
    ExpectNear(b.GetTransform().Position(), {1, 0, 0});
}

TEST(TransformTest, LookAtAndSiblings) {
    TestWorld world;
    GameObject& a = GameObject::Create("a");
    a.GetTransform().SetPosition({0, 0, 0});
    a.GetTransform().LookAt({0, 0, -5});
    ExpectNear(a.GetTransform().Forward(), {0, 0, -1});
    GameObject& c1 = GameObject::Create("c1", &a.GetTransform());
    GameObject& c2 = GameObject::Create("c2", &a.GetTransform());
    // Moving c2 to the front pushes c1 from index 0 to 1.
    c2.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(a.GetTransform().GetChild(0), &c2.GetTransform());
    EXPECT_EQ(c1.GetTransform().SiblingIndex(), 1);
}

}  // namespace
