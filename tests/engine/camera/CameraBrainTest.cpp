/*
 * Steps a world with one camera brain and compares the position, rotation and field of view it
 * shows with values worked out by hand. Tests add virtual cameras, then change which are enabled,
 * their priority or the components that extend them, and read the outcome after the next step. For
 * the collision tests the camera system's sphere cast is replaced by a short formula, so the
 * obstacles exist only as numbers and no physics scene is needed.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        brain = GameObject::Create("Main Camera").AddComponent<CameraBrain>();
        brain->defaultBlendTime = 1;
        // The sink receives the field of view the brain puts out, so a test can check what a real
        // camera would be given.
        brain->SetFovSink([this](float f) { sunkFov = f; });
    }
    VirtualCamera* Camera(const char* name, glm::vec3 at, float fov, bool enabled = true) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        auto* cam = go.AddComponent<VirtualCamera>();
        cam->fieldOfView = fov;
        cam->SetEnabled(enabled);
        return cam;
    }
    glm::vec3 Shown() const { return brain->GetTransform().Position(); }

    // A member, so the world already exists when the constructor body creates the brain in it.
    testing_support::TestWorld world;
    CameraBrain* brain;
    float sunkFov = 0;
};

TEST_F(CameraBrainTest, BlendReachesTheNewCameraAtTheBlendTime) {
    VirtualCamera* a = Camera("A", {0, 0, 0}, 40);
    VirtualCamera* b = Camera("B", {10, 0, 0}, 80, false);
    world.Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FLOAT_EQ(sunkFov, 40);

    a->SetEnabled(false);  // the game's switch: disable the live one, enable the next
    b->SetEnabled(true);
    world.Step(1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(Shown().x, 0, 1e-4f);
    // The step after the switch starts the blend at weight 0. At 1/60 s a step, the next 30 are
    // half of the one-second blend: x is halfway from 0 to 10, and the view halfway from 40 to 80
    // degrees.
    world.Step(30);
    EXPECT_NEAR(Shown().x, 5, 0.01f);  // the in-out ease is symmetric
    EXPECT_NEAR(brain->FieldOfView(), 60, 0.1f);
    // Now 59 of the 60 steps are done, so the blend is still just short of B; one more step ends
    // it.
    world.Step(29);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_LT(Shown().x, 10);
    world.Step(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(Shown().x, 10, 1e-4f);
    EXPECT_FLOAT_EQ(sunkFov, 80);

    // Re-enabling the same camera (a one-camera switch) does not blend.
    b->SetEnabled(false);
    b->SetEnabled(true);
    world.Step(1);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, HigherPriorityWinsAndTiesGoToTheLastEnabled) {
    // Without a blend time a switch shows in full in the step that makes it.
    brain->defaultBlendTime = 0;
    VirtualCamera* low = Camera("low", {1, 0, 0}, 60);
    VirtualCamera* high = Camera("high", {2, 0, 0}, 60);
    high->priority = 20;
    // Shares the default priority with "low". Once "high" is out, the tie goes to this one as the
    // last enabled, until "low" is switched off and on and so becomes the latest.
    VirtualCamera* late = Camera("late", {3, 0, 0}, 60);
    world.Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    high->SetEnabled(false);
    world.Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), late);
    low->SetEnabled(false);
    low->SetEnabled(true);
    world.Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), low);
    EXPECT_NEAR(Shown().x, 1, 1e-4f);
}

TEST_F(CameraBrainTest, FollowBodySitsBehindTheTargetAndCollisionPullsItInFrontOfAWall) {
    // A wall across z = -2: the camera wants to be 4 m behind a target at the origin facing +z.
    const float wallZ = -2;
    CameraSystem::Current()->SetSphereCast([&](glm::vec3 o, glm::vec3 d, float r, float maxDist, float& hit) {
        // Only a cast towards -z can meet the wall. The sphere touches it while its centre is
        // still r away, so from z = 0 with r = 0.25 the hit comes after 1.75 m, inside the 4 m
        // arm.
        if (d.z >= 0) return false;
        hit = (o.z - (wallZ + r)) / -d.z;
        return hit >= 0 && hit <= maxDist;
    });
    GameObject& target = GameObject::Create("cft");
    VirtualCamera* cam = Camera("third person", {0, 0, 0}, 60);
    cam->SetFollow(&target.GetTransform());
    cam->cameraDistance = 4;
    auto* collider = cam->GetGameObject().AddComponent<CameraCollider>();
    collider->radius = 0.25f;
    // Off at first, to establish where the camera stands when nothing holds it back.
    collider->SetEnabled(false);
    world.Step(1);
    EXPECT_NEAR(glm::length(Shown() - glm::vec3(0, 0, -4)), 0, 1e-4f);
    EXPECT_NEAR(brain->GetTransform().Forward().z, 1, 1e-4f);

    collider->SetEnabled(true);
    world.Step(1);
    EXPECT_TRUE(collider->IsObstructed());
    EXPECT_NEAR(Shown().z, wallZ + 0.25f, 1e-4f);

    // From z = 5 the full arm ends at z = 1, while the wall would be met only after 6.75 m.
    target.GetTransform().SetPosition({0, 0, 5});  // walked away from the wall
    world.Step(1);
    EXPECT_FALSE(collider->IsObstructed());
    EXPECT_NEAR(Shown().z, 1, 1e-4f);
}

TEST_F(CameraBrainTest, BelowALedgeTheArmRisesAndKeepsItsDistance) {
    // A ledge between the target and the camera: it blocks z in [-1.5, -1] below y 0.5 (the
    // target fell into a gap beside it); above it the way is clear.
    CameraSystem::Current()->SetSphereCast([&](glm::vec3 o, glm::vec3 d, float r, float maxDist, float& hit) {
        // The sphere clears the ledge once its underside is at 0.5 or higher, which for r = 0.25
        // means a centre at 0.75 or above.
        if (d.z >= 0 || o.y - r >= 0.5f) return false;
        hit = (o.z - (-1 + r)) / -d.z;
        return hit >= 0 && hit <= maxDist;
    });
    GameObject& target = GameObject::Create("cft");
    VirtualCamera* cam = Camera("third person", {0, 0, 0}, 60);
    cam->SetFollow(&target.GetTransform());
    cam->cameraDistance = 4;
    auto* collider = cam->GetGameObject().AddComponent<CameraCollider>();
    collider->radius = 0.25f;
    // From the target's own height the ledge is hit after 0.75 m; this minimum keeps the camera 2
    // m away all the same.
    collider->minimumDistance = 2;
    world.Step(1);
    EXPECT_NEAR(glm::length(Shown() - target.GetTransform().Position()), 2, 1e-3f);  // no lift: held off at 2

    collider->liftHeight = 2;
    world.Step(1);
    // It still counts as obstructed, because the straight arm is blocked even though the raised
    // one is free.
    EXPECT_TRUE(collider->IsObstructed());
    // Two steps up the sphere clears the ledge: the full arm, looking down over it.
    EXPECT_NEAR(glm::length(Shown() - glm::vec3(0, 1, -4)), 0, 1e-3f);
}

TEST_F(CameraBrainTest, NoiseShakesOnlyWhileItsGainIsUp) {
    brain->defaultBlendTime = 0;
    VirtualCamera* cam = Camera("shaky", {0, 0, 0}, 60);
    auto* noise = cam->GetGameObject().AddComponent<CameraNoise>();
    // An amplitude alone does nothing: the gain is still at its default, and the first 60 steps
    // must show no rotation.
    noise->amplitude = glm::vec3(2);
    float maxAngle = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step(1);
        maxAngle = std::max(maxAngle, glm::degrees(glm::angle(brain->GetTransform().Rotation())));
    }
    EXPECT_NEAR(maxAngle, 0, 1e-3f);
    noise->amplitudeGain = 1;
    for (int i = 0; i < 120; ++i) {
        world.Step(1);
        maxAngle = std::max(maxAngle, glm::degrees(glm::angle(brain->GetTransform().Rotation())));
    }
    EXPECT_GT(maxAngle, 0.2f);
    // Three axes of at most 2 degrees each combine to no more than their diagonal, 2 * sqrt(3) =
    // 3.46 degrees.
    EXPECT_LT(maxAngle, 2 * std::sqrt(3.0f) + 0.01f);
}

}  // namespace
