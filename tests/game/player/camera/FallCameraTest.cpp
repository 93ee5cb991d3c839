#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerTestSupport.h"
#include "game/player/camera/VirtualCameraControllerQv.h"
#include "game/world/TrapGroundQv.h"

namespace {

// The player walks off a platform with dead ground far below, a camera following it.
class FallCameraTest : public player_test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        configs->CastDeadGroundDistance = 11;
        gameplay = engine::GameObject::Create("Gameplay").AddComponent<GameplayManagerQv>();
        gameplay->player = engine::Ref<PlayerQv>(player);
        engine::GameObject& rig = engine::GameObject::Create("Rig");
        rig.SetActive(false);
        engine::GameObject& cam = engine::GameObject::Create("VCam", &rig.GetTransform());
        camera = cam.AddComponent<engine::VirtualCamera>();
        camera->cameraDistance = 4;
        controller = rig.AddComponent<VirtualCameraControllerQv>();
        rig.SetActive(true);
        Box({0, -0.5f, 0}, {4, 1, 4});                       // the platform, top at 0
        Box({0, -12.5f, 0}, {60, 1, 60}, "DeadGround").AddComponent<TrapGroundQv>()->mustDie = true;  // 12 m down
        engine::GameObject::Create("Main Camera").AddComponent<engine::CameraBrain>();
        player->IsActivated = true;
        Place({0, 0.05f, 1.5f});
        controller->SetCameraFollow(&player->GetTransform(), false);
        Frames(5);
    }
    glm::vec3 CameraAt() const { return camera->GetTransform().Position(); }

    GameplayManagerQv* gameplay = nullptr;
    VirtualCameraControllerQv* controller = nullptr;
    engine::VirtualCamera* camera = nullptr;
};

TEST_F(FallCameraTest, AFallToDeadGroundLeavesTheCameraBehindUntilTheNextRefocus) {
    ASSERT_TRUE(player->IsGrounded());
    Place({0, 0.05f, 3.0f});  // off the edge: nothing below but the dead ground
    const glm::vec3 before = CameraAt();
    float stoppedAt = 1;
    for (int i = 0; i < 120 && !controller->IsStoppedAtFall(); ++i) {
        Frames(1);
        stoppedAt = player->GetTransform().Position().y;
    }
    ASSERT_TRUE(controller->IsStoppedAtFall());
    EXPECT_LT(stoppedAt, -controller->fallDrop + 0.1f);  // not at the first step off the edge
    EXPECT_GT(stoppedAt, -4.5f);                          // but before the player is out of the picture
    const glm::vec3 stopped = CameraAt();
    EXPECT_LT(stopped.y, before.y);  // it followed the start of the fall
    Frames(60);                      // the player lands on the dead ground and dies down there
    EXPECT_FALSE(player->IsAlive);
    EXPECT_LT(glm::distance(CameraAt(), stopped), 1e-3f);  // the camera never went down with it

    controller->SetCameraFollow(&player->GetTransform(), false);  // a replay refocuses
    EXPECT_FALSE(controller->IsStoppedAtFall());
    EXPECT_EQ(camera->Follow(), &player->GetTransform());
}

TEST_F(FallCameraTest, AJumpOverAGapKeepsFollowing) {
    Box({0, -0.5f, 7}, {4, 1, 4});  // a landing 3 m past the gap
    for (int i = 0; i < 90; ++i) {
        player->charVelocity.z = 5;
        if (i == 10) player->Jump(8);
        Frames(1);
        EXPECT_FALSE(controller->IsStoppedAtFall()) << i;
    }
    EXPECT_TRUE(player->IsAlive);
    EXPECT_EQ(camera->Follow(), &player->GetTransform());
}

}  // namespace
