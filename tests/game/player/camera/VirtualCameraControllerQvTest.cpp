/*
 * Covers how the controller keeps follow target, live camera, distance, field of view and shake
 * together, and how a view group borrows the camera from the player. Calls to the controller act
 * on the virtual cameras at once, whereas the brain takes up a new live camera on the next world
 * step. The tests therefore check the cameras right after a call and the brain after stepping.
 * Waiting times are given in frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/app/AppManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/camera/CameraViewGroupQv.h"
#include "game/player/camera/CameraViewPointQv.h"
#include "tests/game/player/camera/CameraTestSupport.h"

namespace {

using camera_test::CameraRigTest;

class VirtualCameraControllerQvTest : public CameraRigTest {
protected:
    void TearDown() override {
        // The callback is static and would outlive the world in which its controller lives, so it
        // is cleared before that world is destroyed.
        AppManagerQv::SetCameraFollowDistance = nullptr;
        CameraRigTest::TearDown();
    }
};

TEST_F(VirtualCameraControllerQvTest, SmoothChangesAlternateTheLiveCameraAndTheBrainBlends) {
    VirtualCameraControllerQv* c = MakeController(2);
    engine::Transform& a = engine::GameObject::Create("A").GetTransform();
    engine::Transform& b = engine::GameObject::Create("B").GetTransform();
    b.SetPosition({20, 0, 0});
    c->SetCameraFollow(&a, false);
    world->Step(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), cameras[0]);
    EXPECT_FALSE(cameras[1]->Enabled());

    // A smooth change moves on to the next camera and leaves the old one on its old target, which
    // gives the brain two poses to blend between.
    c->SetCameraFollow(&b, true);
    EXPECT_EQ(c->CurrentCamera(), cameras[1]);
    EXPECT_FALSE(cameras[0]->Enabled());
    EXPECT_TRUE(c->IsFollowing(&b));
    EXPECT_FALSE(c->IsFollowing(&a));
    world->Step(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), cameras[1]);
    EXPECT_TRUE(brain->IsBlending());
    // The controller reports the brain's default blend time, set to 0.5 by the fixture.
    EXPECT_FLOAT_EQ(c->TimeChangeCamera(), 0.5f);

    c->SetCameraFollow(&a, true);  // wraps back to the first camera
    EXPECT_EQ(c->CurrentCameraIndex(), 0);
    EXPECT_EQ(c->CurrentCamera(), cameras[0]);
}

TEST_F(VirtualCameraControllerQvTest, WithOneCameraASmoothChangeCutsOnTheSameCamera) {
    VirtualCameraControllerQv* c = MakeController(1);
    engine::Transform& a = engine::GameObject::Create("A").GetTransform();
    c->SetCameraFollow(&a, false);
    world->Step(2);
    // With a single camera the next index is the same one again. It must stay enabled, or the
    // scene would have no live camera.
    c->SwitchCamera();
    EXPECT_EQ(c->CurrentCamera(), cameras[0]);
    EXPECT_TRUE(cameras[0]->Enabled());
    world->Step(1);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(VirtualCameraControllerQvTest, BaseDistanceFollowsTheViewInUseNotTheSavedChoice) {
    DataManagerQv::SetIsTPS(false);  // the player chose first person
    VirtualCameraControllerQv* c = MakeController(2);
    RotatorQv* r = MakeRotator();
    world->Step(1);
    r->ToggleView(false);
    c->ResetBaseViewDistance();
    EXPECT_FLOAT_EQ(cameras[0]->cameraDistance, kFpsDistance);

    // A death in first person switches the player to third person; the revive refocuses.
    r->ToggleView(true);
    // The saved choice is still first person, so a distance taken from it would be 0.1 and not
    // 4.5. Both cameras get the new distance, and a later switch between them does not jump.
    r->Refocus(false);
    EXPECT_FLOAT_EQ(cameras[0]->cameraDistance, kTpsDistance);
    EXPECT_FLOAT_EQ(cameras[1]->cameraDistance, kTpsDistance);
}

TEST_F(VirtualCameraControllerQvTest, SettingsDriveTheFieldOfViewAndTheStartUpPullsTheCameraIn) {
    // Saved before the controller starts, so this value is read at start-up: 40 + 0.25 × (80 - 40)
    // = 50. The later change to 1 reaches both cameras without a frame in between.
    DataManagerQv::SetFOVSeting(0.25f);
    VirtualCameraControllerQv* c = MakeController(2);
    world->Step(1);
    EXPECT_FLOAT_EQ(cameras[0]->fieldOfView, 50);
    DataManagerQv::SetFOVSeting(1);
    EXPECT_FLOAT_EQ(cameras[0]->fieldOfView, 80);
    EXPECT_FLOAT_EQ(cameras[1]->fieldOfView, 80);

    ASSERT_TRUE(AppManagerQv::SetCameraFollowDistance);
    // The idle camera is the one checked, since the live one alone would not show that the
    // distance goes to both.
    AppManagerQv::SetCameraFollowDistance(0);
    EXPECT_FLOAT_EQ(cameras[1]->cameraDistance, 0);

    c->ToggleCollider(false);
    for (auto& col : c->colliders) EXPECT_FALSE(col->Enabled());
    c->ToggleCollider(true);
    for (auto& col : c->colliders) EXPECT_TRUE(col->Enabled());
    EXPECT_EQ(c->colliders.size(), 2u);
}

TEST_F(VirtualCameraControllerQvTest, AShakeHoldsItsGainThenFadesOverASecond) {
    VirtualCameraControllerQv* c = MakeController(2);
    c->bigShakeMagnitude = 3;
    world->Step(1);
    auto* noise = cameras[0]->GetComponent<engine::CameraNoise>();
    c->CameraBigShake(0.5f);
    // The shake acts on the noise of the live camera, which is the first one here.
    EXPECT_EQ(c->channelPerlin.Get(), noise);
    world->Step(27);  // 0.45 s
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 3);
    // Now 63 frames or 1.05 s in, 0.55 s after the hold of 0.5 s ended. An even fade from 3 would
    // stand near 1.35, and the wide bounds leave room for other curves.
    world->Step(6 + 30);  // past the hold, half-way through the fade
    EXPECT_GT(noise->amplitudeGain, 0.2f);
    EXPECT_LT(noise->amplitudeGain, 2.8f);
    // At 103 frames, about 1.7 s, both the hold and the fade of one second are over.
    world->Step(40);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);

    // A new shake during a fade restarts the hold.
    c->CameraSmallShake();
    world->Step(1);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, c->smallShakeMagnitude);
}

// View groups freeze the player, visit their points in order and give the player back.
class CameraViewGroupQvTest : public CameraRigTest {
protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        player = engine::GameObject::Create("Player").AddComponent<PlayerQv>();
        manager->player = engine::Ref<PlayerQv>(player);
        // The first frame runs the player's start-up; activating it afterwards gives the tests a
        // known state that View has to change.
        world->Step(1);
        player->IsActivated = true;
    }
    CameraViewPointQv* Point(const std::string& name, float viewTime, bool smooth) {
        auto* p = engine::GameObject::Create(name).AddComponent<CameraViewPointQv>();
        p->viewTime = viewTime;
        p->smooth = smooth;
        p->viewDistance = 7;
        // Each view is logged as name@frame. The name is captured as a copy, because the argument
        // may be a temporary that is gone when the event fires.
        subs.push_back(p->OnView.Subscribe(
            [this, name] { views.push_back(name + "@" + std::to_string(engine::Time::FrameCount())); }));
        return p;
    }
    PlayerQv* player = nullptr;
    std::vector<std::string> views;
    std::vector<engine::Subscription> subs;
};

TEST_F(CameraViewGroupQvTest, PointsRunInOrderAfterTheirBlendAndHoldTheirTime) {
    VirtualCameraControllerQv* c = MakeController(2);
    world->Step(1);
    auto* group = engine::GameObject::Create("Group").AddComponent<CameraViewGroupQv>();
    CameraViewPointQv* first = Point("first", 1, true);
    CameraViewPointQv* second = Point("second", 0.5f, false);
    group->viewPoints = {engine::Ref<CameraViewPointQv>(first), engine::Ref<CameraViewPointQv>(second)};
    // View does its first part within the call: before any frame has run, the player is frozen and
    // the camera already follows the first point.
    engine::RoutineHandle h = group->View();
    ASSERT_TRUE(h);
    EXPECT_FALSE(player->IsActivated);
    EXPECT_TRUE(c->IsFollowing(&first->GetTransform()));
    EXPECT_EQ(c->CurrentCameraIndex(), 1);
    // The point's distance of 7 reaches the idle camera too.
    EXPECT_FLOAT_EQ(cameras[0]->cameraDistance, 7);
    world->Step(20);
    EXPECT_TRUE(views.empty());  // still blending (0.5 s)
    // 35 frames in all, about 0.58 s, so the blend of 0.5 s is over and the first point has
    // reported.
    world->Step(15);
    ASSERT_EQ(views.size(), 1u);
    // Tests for a prefix only, since the frame number after the @ is not what matters here.
    EXPECT_EQ(views[0].rfind("first", 0), 0u);
    EXPECT_TRUE(c->IsFollowing(&first->GetTransform()));
    // At 97 frames, about 1.6 s, the blend and the first hold of 1 s have passed. The second point
    // needs no blend, so it has reported already.
    world->Step(62);
    EXPECT_TRUE(c->IsFollowing(&second->GetTransform()));
    EXPECT_EQ(c->CurrentCameraIndex(), 1);  // not smooth: no switch
    ASSERT_EQ(views.size(), 2u);
    EXPECT_FALSE(player->IsActivated);
    // 132 frames are 2.2 s, past the 2 s that blend and both holds take together, so the group has
    // ended and released the player.
    world->Step(35);
    EXPECT_FALSE(group->IsRunning(h));
    EXPECT_TRUE(player->IsActivated);
}

TEST_F(CameraViewGroupQvTest, AnEmptyGroupOrADestroyedPointEndsWithoutWaiting) {
    MakeController(2);
    world->Step(1);
    auto* group = engine::GameObject::Create("Group").AddComponent<CameraViewGroupQv>();
    engine::RoutineHandle h = group->View();
    EXPECT_FALSE(group->IsRunning(h));
    EXPECT_TRUE(player->IsActivated);  // given back in the same call

    // A hold of 5 s would last 300 frames, so an end within the three frames after the destruction
    // can only come from the missing point.
    CameraViewPointQv* p = Point("gone", 5, false);
    group->viewPoints = {engine::Ref<CameraViewPointQv>(p)};
    h = group->View();
    world->Step(1);
    EXPECT_TRUE(group->IsRunning(h));
    engine::Runtime::Current().Destroy(&p->GetGameObject());
    world->Step(3);
    EXPECT_FALSE(group->IsRunning(h));
    EXPECT_TRUE(player->IsActivated);
}

}  // namespace
