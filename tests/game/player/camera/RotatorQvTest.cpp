/*
 * Feeds drags, view switches and climb states to the rotator and checks the angles and offsets
 * that follow. UpdateInput changes `targetAngle` at once, while the transform turns toward it only
 * in UpdateRotation, so the limits are read from the target and the easing from the rotation.
 * Where a test needs exact drags, it sets `rotateStrength` to 1 after the first frame, which makes
 * one unit of drag one degree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/data/DataManagerQv.h"
#include "tests/game/player/camera/CameraTestSupport.h"

namespace {

using camera_test::CameraRigTest;

class RotatorQvTest : public CameraRigTest {};

TEST_F(RotatorQvTest, SensitivitySettingMapsFromBaseMinusRangeToBasePlusRange) {
    // MakeRotator sets base 0.2 and range 0.1, so a quarter of the way from 0.1 to 0.3 is 0.1 +
    // 0.25 × 0.2 = 0.15.
    DataManagerQv::SetSensitiveSeting(0.25f);  // read once at start
    RotatorQv* r = MakeRotator();
    world->Step(1);
    EXPECT_NEAR(r->rotateStrength, 0.15f, 1e-6f);

    struct Case {
        float percent, strength;
    };
    for (Case c : {Case{0, 0.1f}, Case{0.5f, 0.2f}, Case{1, 0.3f}}) {
        SCOPED_TRACE(c.percent);
        // No frame runs between the change and the check, so the new value has to arrive through
        // the change event.
        DataManagerQv::SetSensitiveSeting(c.percent);  // the settings screen raises the change
        EXPECT_NEAR(r->rotateStrength, c.strength, 1e-6f);
    }
}

TEST_F(RotatorQvTest, PitchStopsAtTheLimitsOfEachView) {
    RotatorQv* r = MakeRotator();
    world->Step(1);
    // Set after the first frame, because the start-up writes the strength from the saved setting.
    r->rotateStrength = 1;
    struct Case {
        bool tps;
        float dragY, pitch;
    };
    // Dragging down (negative y) looks down (positive pitch).
    for (Case c : {Case{true, -500, 88}, Case{false, -500, 60}, Case{true, 500, -88}, Case{false, 500, -88},
                   Case{true, -10, 28}}) {
        SCOPED_TRACE(testing::Message() << "tps " << c.tps << " drag " << c.dragY);
        r->ToggleView(c.tps);
        // Each case starts from 18 again. A drag of -500 asks for 518 and stops at 88 or 60, 500
        // asks for -482 and stops at -88, and -10 gives 28, inside the limits.
        r->targetAngle = {18, 0, 0};
        r->UpdateInput({0, c.dragY});
        EXPECT_FLOAT_EQ(r->targetAngle.x, c.pitch);
    }
}

TEST_F(RotatorQvTest, SwitchingToFirstPersonKeepsAHighPitchUntilTheNextLook) {
    RotatorQv* r = MakeRotator();
    world->Step(1);
    r->rotateStrength = 1;
    r->ToggleView(true);
    r->UpdateInput({0, -70});  // 18 + 70
    ASSERT_FLOAT_EQ(r->targetAngle.x, 88);
    r->ToggleView(false);
    EXPECT_FLOAT_EQ(r->targetAngle.x, 88);
    EXPECT_EQ(r->GetTransform().LocalPosition(), configs->FPSConfigs.CFTLocalPosition);
    // Even a drag of zero applies the limit of the current view, so 88 drops to 60 here and not in
    // ToggleView.
    r->UpdateInput({0, 0});
    EXPECT_FLOAT_EQ(r->targetAngle.x, 60);
}

TEST_F(RotatorQvTest, YawAccumulatesWithoutWrapAndEasesTheShortWay) {
    RotatorQv* r = MakeRotator();
    world->Step(1);
    r->rotateStrength = 1;
    // Five drags of 100 must add up to 500; a wrapped angle would read 140.
    for (int i = 0; i < 5; ++i) r->UpdateInput({100, 0});
    EXPECT_FLOAT_EQ(r->targetAngle.y, 500);

    // From yaw 0 toward 350: the short way is 10 degrees to the left.
    r->targetAngle = {0, 350, 0};
    r->rotateSpeed = 6;  // a tenth of the way per 60 Hz frame
    world->Step(1);
    r->UpdateRotation();
    glm::vec3 forward = r->GetTransform().LocalRotation() * glm::vec3(0, 0, 1);
    // atan2 gives a signed angle, so a turn to the left comes out negative. A tenth of the short
    // way is about -1, while the long way would give about 35.
    float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_LT(yaw, 0);
    EXPECT_GT(yaw, -10);
}

TEST_F(RotatorQvTest, RefocusAimsDownAheadAndOnlyASmoothOneSwitchesCameras) {
    VirtualCameraControllerQv* c = MakeController(2);
    RotatorQv* r = MakeRotator();
    world->Step(1);
    EXPECT_TRUE(c->IsFollowing(r->CFT()));
    EXPECT_EQ(c->CurrentCameraIndex(), 0);
    EXPECT_EQ(glm::vec3(r->targetAngle), glm::vec3(18, 0, 0));

    r->UpdateInput({300, 0});
    // Turns the transform away from its start, so that the identity rotation checked below proves
    // a reset.
    r->UpdateRotation();
    r->Refocus(false);
    EXPECT_EQ(c->CurrentCameraIndex(), 0);
    EXPECT_EQ(glm::vec3(r->targetAngle), glm::vec3(18, 0, 0));
    // Only the transform is level and facing ahead at once; the 18 degrees of pitch stay in the
    // target, for UpdateRotation to ease toward.
    EXPECT_EQ(r->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));

    r->Refocus(true);
    EXPECT_EQ(c->CurrentCameraIndex(), 1);
    EXPECT_TRUE(c->IsFollowing(r->CFT()));
    r->Refocus(true);
    EXPECT_EQ(c->CurrentCameraIndex(), 0);
}

TEST_F(RotatorQvTest, FollowTargetEasesTowardTheClimbStateGoal) {
    RotatorQv* r = MakeRotator();
    r->normalCftPos = {0, 0, 0.1f};
    r->climbLadderCftPos = {0, 0, -0.3f};
    r->climbCftPos = {0, 0.5f, 0};
    r->climbStep1CftPos = {0, 1, 0};
    // At 60 frames a second the factor is about 16.7, far more than a whole step, and the exact
    // comparison below needs the position to stop right on the goal.
    r->cftUpdateSpeed = 1000;  // reaches the goal in one frame
    struct Case {
        bool ladder, climbing, step1;
        glm::vec3 goal;
    };
    // The last case sets all three flags and expects the step goal, so that flag outranks ladder
    // and climbing.
    for (Case c : {Case{false, false, false, r->normalCftPos}, Case{true, false, false, r->climbLadderCftPos},
                   Case{false, true, false, r->climbCftPos}, Case{true, true, true, r->climbStep1CftPos}}) {
        SCOPED_TRACE(testing::Message() << c.ladder << c.climbing << c.step1);
        r->UpdateClimbState(c.ladder, c.climbing, c.step1);
        world->Step(1);
        EXPECT_EQ(r->CFT()->LocalPosition(), c.goal);
    }
}

}  // namespace
