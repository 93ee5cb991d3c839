/*
 * Checks inverse kinematics on small joint chains built by hand and compared in world space. The
 * first test calls the two-bone solver directly; the other two add a component to a body whose
 * limbs already exist, step the world and read the joints back. Known bone lengths let reach and
 * resting heights be worked out by hand. Rest poses are recorded before the first step, because
 * stepping moves the joints.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/BipedIK.h"
#include "engine/ik/FootGrounder.h"
#include "engine/ik/IkSystem.h"
#include "engine/ik/TwoBoneIK.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

float Dist(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b);
}

// A chain of three joints under `parent`: each a child of the last, `step` apart.
struct Chain {
    Transform *upper, *mid, *end;
};
// `at` is a world position while `step` is local to each joint's parent, so with unrotated,
// unscaled parents the end joint rests at `at` + 2 * `step`.
Chain MakeChain(Transform* parent, const char* a, const char* b, const char* c, glm::vec3 at,
                glm::vec3 step) {
    GameObject& u = GameObject::Create(a, parent);
    u.GetTransform().SetPosition(at);
    GameObject& m = GameObject::Create(b, &u.GetTransform());
    m.GetTransform().SetLocalPosition(step);
    GameObject& e = GameObject::Create(c, &m.GetTransform());
    e.GetTransform().SetLocalPosition(step);
    return {&u.GetTransform(), &m.GetTransform(), &e.GetTransform()};
}

TEST(TwoBoneIKTest, ReachesTargetsInReachAndStretchesTowardOthers) {
    testing_support::TestWorld world;
    struct Row {
        glm::vec3 target;
        float weight;
        glm::vec3 expectedEnd;
    };
    const Row rows[] = {
        {{1, 1, 0}, 1, {1, 1, 0}},         {{0.5f, 0, 0.5f}, 1, {0.5f, 0, 0.5f}},
        {{0, -1.5f, 0}, 1, {0, -1.5f, 0}}, {{4, 0, 0}, 1, {2, 0, 0}},  // out of reach: straight toward it
        {{0, 2, 0}, 0.5f, {1, 1, 0}},  // half weight: halfway from the end to the target
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.target.x << "," << r.target.y << "," << r.target.z);
        Chain c = MakeChain(nullptr, "Shoulder", "Elbow", "Hand", {0, 0, 0}, {1, 0, 0});
        c.mid->SetLocalRotation(Transform::EulerToQuat({0, 0, 10}));  // a slight bend
        glm::vec3 start = c.end->Position();
        // Partial weight is measured from the bent pose: the hand starts near x = 1 + cos(10
        // degrees) = 1.985, so half weight toward x = 0 must give about 0.992.
        glm::vec3 expected = r.weight < 1 ? start + (r.target - start) * r.weight : r.expectedEnd;
        SolveTwoBoneIK(*c.upper, *c.mid, *c.end, r.target, r.weight);
        EXPECT_NEAR(Dist(c.end->Position(), expected), 0, 2e-3f);
        // Both bones must keep length 1. The position check alone would also accept a hand dragged
        // off its forearm.
        EXPECT_NEAR(Dist(c.upper->Position(), c.mid->Position()), 1, 1e-4f);
        EXPECT_NEAR(Dist(c.mid->Position(), c.end->Position()), 1, 1e-4f);
    }
}

TEST(BipedIKTest, HandsFollowTheirTargetsByWeightAndReturnWhenReleased) {
    testing_support::TestWorld world;
    GameObject& body = GameObject::Create("Body");
    Chain right = MakeChain(&body.GetTransform(), "RightUpperArm", "RightForearm", "RightHand",
                            {0.3f, 1.5f, 0}, {0.3f, 0, 0});
    Chain left = MakeChain(&body.GetTransform(), "LeftUpperArm", "LeftForearm", "LeftHand", {-0.3f, 1.5f, 0},
                           {-0.3f, 0, 0});
    right.mid->SetLocalRotation(Transform::EulerToQuat({0, -20, 0}));
    auto* ik = body.AddComponent<BipedIK>();
    ASSERT_TRUE(ik->HasArm(IKGoal::RightHand));
    ASSERT_TRUE(ik->HasArm(IKGoal::LeftHand));
    const glm::vec3 restHand = right.end->Position();
    const glm::vec3 restLeft = left.end->Position();
    const glm::quat grip = Transform::EulerToQuat({0, 0, 90});

    // From the shoulder the target is (0.2, 0.4, 0.3) away, about 0.54, inside the arm's reach of
    // 0.3 + 0.3, so full weight can hit it exactly.
    ik->SetTarget(IKGoal::RightHand, {0.5f, 1.9f, 0.3f}, grip);
    ik->SetPositionWeight(IKGoal::RightHand, 1);
    ik->SetRotationWeight(IKGoal::RightHand, 1);
    world.Step(3);
    EXPECT_NEAR(Dist(right.end->Position(), {0.5f, 1.9f, 0.3f}), 0, 2e-3f);
    // q and -q are the same rotation, so a dot product of -1 is a match too.
    EXPECT_NEAR(glm::abs(glm::dot(right.end->Rotation(), grip)), 1, 1e-4f);
    EXPECT_NEAR(Dist(left.end->Position(), restLeft), 0, 1e-5f);  // weight 0: untouched

    ik->SetPositionWeight(IKGoal::RightHand, 0.5f);
    // Solving from the previous result would halve the gap each frame and leave about a thousandth
    // of it after ten.
    world.Step(10);  // a partial weight holds still instead of creeping toward the target
    glm::vec3 half = restHand + (glm::vec3(0.5f, 1.9f, 0.3f) - restHand) * 0.5f;
    EXPECT_NEAR(Dist(right.end->Position(), half), 0, 2e-3f);

    ik->SetPositionWeight(IKGoal::RightHand, 0);
    ik->SetRotationWeight(IKGoal::RightHand, 0);
    world.Step(1);
    EXPECT_NEAR(Dist(right.end->Position(), restHand), 0, 1e-4f);
}

TEST(FootGrounderTest, LowersThePelvisToTheLowerFootAndPlantsEachFoot) {
    testing_support::TestWorld world;
    // Ground 0.2 m lower where x < 0 (the left foot stands over a dip).
    IkSystem::Current()->SetSphereCast([](glm::vec3 o, glm::vec3 d, float r, float maxDist, float& hit) {
        // Answers downward casts only, with the distance the sphere's centre travels until its
        // underside touches: from height 1 with radius 0.1 over the dip, 1 - 0.1 + 0.2 = 1.1. A
        // start below contact gives a negative distance and counts as a miss.
        if (d.y >= 0) return false;
        float ground = o.x < 0 ? -0.2f : 0.0f;
        hit = o.y - r - ground;
        return hit >= 0 && hit <= maxDist;
    });
    GameObject& body = GameObject::Create("Body");
    GameObject& hips = GameObject::Create("Hips", &body.GetTransform());
    hips.GetTransform().SetLocalPosition({0, 1, 0});
    // The leg is straight, with the foot at 1 - 2 * 0.45 = 0.1. It can't lengthen to follow ground
    // 0.2 lower, so the pelvis must come down and the right knee must bend to keep its own foot at
    // 0.1.
    Chain left = MakeChain(&hips.GetTransform(), "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", {-0.15f, 1, 0},
                           {0, -0.45f, 0.02f});
    Chain right = MakeChain(&hips.GetTransform(), "RightUpperLeg", "RightLowerLeg", "RightFoot",
                            {0.15f, 1, 0}, {0, -0.45f, 0.02f});
    auto* grounder = body.AddComponent<FootGrounder>();
    world.Step(90);
    EXPECT_NEAR(grounder->FootOffset(true), -0.2f, 1e-4f);
    EXPECT_NEAR(grounder->FootOffset(false), 0, 1e-4f);
    EXPECT_NEAR(grounder->PelvisOffset(), -0.2f, 1e-3f);
    EXPECT_NEAR(hips.GetTransform().Position().y, 0.8f,
                1e-3f);  // restored and lowered each frame, not creeping
    EXPECT_NEAR(left.end->Position().y, 0.1f - 0.2f, 2e-3f);
    EXPECT_NEAR(right.end->Position().y, 0.1f, 2e-3f);
}

}  // namespace
