/*
 * Loads the camera prefabs from the asset folder instead of building them in code, so a component
 * or reference missing in the assets shows up here. SetUp puts the gameplay manager and its
 * configuration in place before the prefabs are created, then picks up the rotator and the
 * controller. The tests step the world and judge the result by the pose, lens and blend of the
 * main camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "game/GameModule.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/GameDataTestSupport.h"
#include "game/player/camera/RotatorQv.h"
#include "game/player/camera/VirtualCameraControllerQv.h"
#include "support/TestWorld.h"

namespace {

// The shipped camera rig and rotator templates, wired the way the boot scene and the player
// template use them.
class CameraRigContentTest : public game_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        world = std::make_unique<testing_support::TestWorld>();
        world->runtime.GetResources().SetRoot(std::string(PARKOUR_SOURCE_DIR) + "/assets");
        game::RegisterGame(world->runtime);
        auto* gm = engine::GameObject::Create("GameplayManager").AddComponent<GameplayManagerQv>();
        gm->configs = std::make_shared<GameConfigsZ>();
        // The first test expects the camera at this distance from the pivot.
        gm->configs->TPSConfigs.CameraDistance = 4;

        rig = engine::Resources::Instantiate("Prefabs/Player/CameraRig");
        // A failed assertion leaves SetUp at once; the test body is then skipped, but TearDown
        // still runs and releases the world.
        ASSERT_TRUE(rig);
        player = &engine::GameObject::Create("Player");
        engine::GameObject* pivot =
            engine::Resources::Instantiate("Prefabs/Player/Rotator", &player->GetTransform());
        ASSERT_TRUE(pivot);
        rotator = pivot->GetComponent<RotatorQv>();
        ASSERT_TRUE(rotator);
        // Read after the prefabs are created, since the static accessor can return only a
        // controller that already exists.
        controller = VirtualCameraControllerQv::Ins();
        ASSERT_TRUE(controller);
    }
    void TearDown() override {
        world.reset();
        PrefsTest::TearDown();
    }

    std::unique_ptr<testing_support::TestWorld> world;
    engine::GameObject* rig = nullptr;
    engine::GameObject* player = nullptr;
    RotatorQv* rotator = nullptr;
    VirtualCameraControllerQv* controller = nullptr;
};

TEST_F(CameraRigContentTest, TheSceneCameraEndsBehindAndAboveThePlayer) {
    ASSERT_EQ(controller->cameras.size(), 2u);
    ASSERT_TRUE(controller->MainCamera());
    EXPECT_EQ(controller->colliders.size(), 2u);
    ASSERT_TRUE(rotator->CFT());
    rotator->ToggleView(true);
    for (int i = 0; i < 120; ++i) {  // the player eases the pitch to 18 degrees down each frame
        world->Step(1);
        // The player here is a plain object without PlayerQv, so the test makes the call that
        // turns the rotator.
        rotator->UpdateRotation();
    }
    // One more frame lets the camera take up the last rotation, which was applied after the final
    // step of the loop.
    world->Step(1);
    EXPECT_TRUE(controller->IsFollowing(rotator->CFT()));

    engine::Transform& shown = controller->MainCamera()->GetTransform();
    glm::vec3 pivot = rotator->CFT()->Position();
    EXPECT_NEAR(glm::length(shown.Position() - pivot), 4, 0.05f);
    EXPECT_LT(shown.Position().z, pivot.z);  // behind: the player faces +z
    EXPECT_GT(shown.Position().y, pivot.y);  // above: looking down
    glm::vec3 toPlayer = glm::normalize(pivot - shown.Position());
    // A dot product above 0.99 means that the view direction misses the pivot by less than about 8
    // degrees.
    EXPECT_GT(glm::dot(shown.Forward(), toPlayer), 0.99f);

    // The brain's field of view reaches the lens (the setting's middle).
    auto* lens = controller->MainCamera()->GetComponent<engine::Camera>();
    ASSERT_TRUE(lens);
    EXPECT_FLOAT_EQ(lens->fieldOfView, (controller->minFOV + controller->maxFOV) / 2);
}

TEST_F(CameraRigContentTest, ASmoothRefocusBlendsBetweenTheTwoCameras) {
    world->Step(2);
    rotator->Refocus(true);
    world->Step(1);
    EXPECT_TRUE(controller->MainCamera()->IsBlending());
    // The cast drops a fraction of a frame, and the two extra steps make up for it. A blend of 0.5
    // s gives 30 + 2 = 32 steps.
    world->Step(static_cast<int>(controller->TimeChangeCamera() * 60) + 2);
    EXPECT_FALSE(controller->MainCamera()->IsBlending());
    // The brain and the controller each keep their own idea of the live camera; after the blend
    // they must agree.
    EXPECT_EQ(controller->MainCamera()->ActiveVirtualCamera(), controller->CurrentCamera());
}

}  // namespace
