// Wall climbs, ladders and swimming with the player's own frame loop.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/UnderWaterTriggerQv.h"
#include "game/player/input/InputManagerQv.h"

namespace player_test {
namespace {

// The player faces +z on a floor, with climbable and ladder layers in its tuning, under a
// gameplay manager.
class ClimbTest : public PlayerTest {
public:
    using PlayerTest::Box;
    using PlayerTest::Place;
    using PlayerTest::player;
    void SetUp() override {
        PlayerTest::SetUp();
        climbable = engine::LayerMask::NameToLayer("Climbable");
        ladder = engine::LayerMask::NameToLayer("Ladder");
        configs->ClimbConfig.Layer = 1 << climbable;
        configs->LadderCast.Layer = 1 << ladder;
        configs->DeadFallVelocity = -20;
        engine::GameObject& managers = engine::GameObject::Create("Gameplay");
        gameplay = managers.AddComponent<GameplayManagerQv>();
        gameplay->player = engine::Ref<PlayerQv>(player);
        gameplay->ResetPlayerParent();
        input = engine::GameObject::Create("Input").AddComponent<InputManagerQv>();
        Floor();
        player->IsActivated = true;
        Place({0, 0.02f, 0});
        Frames(2);
    }
    engine::GameObject& OnLayer(engine::GameObject& go, int layer) {
        go.SetLayer(layer);
        return go;
    }
    // A climbable wall across the way, its front face at z = 1, its top at `top`.
    engine::GameObject& Wall(float top, float width = 4) {
        return OnLayer(Box({0, top / 2, 2}, {width, top, 2}), climbable);
    }
    void Walk(glm::vec2 stick, int frames) {
        for (int i = 0; i < frames; ++i) {
            player->OnChangeMovementInput(stick);
            Frames(1);
        }
    }
    // Walks forward until a climb starts (at most 2 s).
    bool WalkIntoClimb() {
        for (int i = 0; i < 120 && !player->IsClimbing; ++i) Walk({0, 1}, 1);
        return player->IsClimbing;
    }
    glm::vec3 At() const { return player->GetTransform().Position(); }
    bool ClimbTweenRunning() const { return engine::Tweens::IsTweening(std::string(PlayerQv::ClimbTweenId)); }

    int climbable = 0, ladder = 0;
    GameplayManagerQv* gameplay = nullptr;
    InputManagerQv* input = nullptr;
};

TEST_F(ClimbTest, RunningAtALedgeHangsOffItThenPullsUpOntoItAtTheAnimationsEvent) {
    Wall(1.9f);
    ASSERT_TRUE(WalkIntoClimb());
    EXPECT_TRUE(player->IsClimbingStep1);
    EXPECT_FALSE(player->Controller()->Enabled());
    EXPECT_NEAR(player->climbingPoint.y, 1.9f, 0.01f);
    EXPECT_TRUE(animator->GetBool("Climb")) << "the climb animation is asked for";
    Frames(10);
    EXPECT_NEAR(At().y, player->climbingPoint.y - configs->ClimbConfig.BeginOffset, 1e-3f)
        << "hanging below the edge";
    glm::vec2 across(At().x - player->climbingPoint.x, At().z - player->climbingPoint.z);
    EXPECT_LE(glm::length(across), configs->ClimbConfig.ClimbStep + 1e-3f);

    player->NormalJump();  // refused while climbing
    EXPECT_EQ(player->JumpCount(), 0);
    Frames(30);
    EXPECT_TRUE(player->IsClimbingStep1) << "hangs until the animation's event";

    characterAnimator->OnClimbStep();
    EXPECT_FALSE(player->IsClimbingStep1);
    Frames(static_cast<int>(configs->ClimbConfig.TimeDo * 60) + 2);
    EXPECT_FALSE(player->IsClimbing);
    EXPECT_TRUE(player->Controller()->Enabled());
    EXPECT_NEAR(glm::length(At() - player->climbingPoint), 0, 0.01f);
    EXPECT_EQ(characterAnimator->CurrentState, AnimationState::Locomotion);
    Frames(10);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_NEAR(At().y, 1.9f, 0.05f) << "standing on the ledge";
}

TEST_F(ClimbTest, TheHangingPointIsPulledWithinClimbStepOnlyWhenFarther) {
    for (float distance : {0.2f, 0.6f}) {
        SCOPED_TRACE(distance);
        player->GetTransform().SetPosition({0, 0, 0});
        glm::vec3 hang = player->GetStartClimbPoint({0, 1.9f, distance});
        EXPECT_NEAR(hang.z, distance - std::min(distance, configs->ClimbConfig.ClimbStep), 1e-4f);
        EXPECT_NEAR(hang.y, 1.9f - configs->ClimbConfig.BeginOffset, 1e-4f);
    }
}

// Ledges the probes and the room test turn down; the first row is one they take.
struct LedgeCase {
    const char* name;
    std::function<void(ClimbTest&)> build;
    bool climbs;
    float fallSpeed = 0;  // minVelY when the check runs
};

void PrintTo(const LedgeCase& c, std::ostream* os) {
    *os << c.name;
}

class LedgeTest : public ClimbTest, public ::testing::WithParamInterface<LedgeCase> {};

// A slab in front of the standing player, tilted about x so its near side is the lower.
void TiltedTop(ClimbTest& t, float degrees) {
    engine::GameObject& slab = t.OnLayer(t.Box({0, 1.75f, 2}, {3, 0.1f, 2}), t.climbable);
    slab.GetTransform().SetEulerAngles({-degrees, 0, 0});
}

TEST_P(LedgeTest, IsClimbedOnlyWhenBothHandsFindAFlatEnoughTopWithRoom) {
    const LedgeCase& c = GetParam();
    c.build(*this);
    Frames(1);
    Place({0, 0.02f, 0.5f});  // the probes 1.15 ahead, over the ledge's top
    player->minVelY = c.fallSpeed;
    player->CheckClimb();
    EXPECT_EQ(player->IsClimbing, c.climbs);
}

INSTANTIATE_TEST_SUITE_P(
    Ledges, LedgeTest,
    ::testing::Values(LedgeCase{"WideWall", [](ClimbTest& t) { t.Wall(1.6f); }, true},
                      LedgeCase{"TopTilted39", [](ClimbTest& t) { TiltedTop(t, 39); }, true},
                      LedgeCase{"TopTilted40", [](ClimbTest& t) { TiltedTop(t, 40); }, false},
                      LedgeCase{"TooNarrowForTwoHands", [](ClimbTest& t) { t.Wall(1.6f, 0.3f); }, false},
                      LedgeCase{"NoRoomUnderACeiling",
                                [](ClimbTest& t) {
                                    t.Wall(1.6f);
                                    t.OnLayer(t.Box({0, 2.6f, 2}, {4, 0.4f, 2}), t.climbable);
                                },
                                false},
                      LedgeCase{"OutOfReachAbove", [](ClimbTest& t) { t.Wall(2.5f); }, false},
                      LedgeCase{"NotClimbableScenery",
                                [](ClimbTest& t) {
                                    t.Box({0, 0.8f, 2}, {4, 1.6f, 2});
                                },
                                false},
                      LedgeCase{"FallingTooFast", [](ClimbTest& t) { t.Wall(1.6f); }, false, -20}),
    [](const ::testing::TestParamInfo<LedgeCase>& info) { return std::string(info.param.name); });

// Whatever ends a climb midway ends all of it: no flag left, no move left, the controller on,
// and a climb event that comes late finds nothing to finish.
struct InterruptCase {
    const char* name;
    std::function<void(ClimbTest&)> interrupt;
};

void PrintTo(const InterruptCase& c, std::ostream* os) {
    *os << c.name;
}

class ClimbInterruptTest : public ClimbTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(ClimbInterruptTest, LeavesNoClimbBehind) {
    Wall(1.9f);
    ASSERT_TRUE(WalkIntoClimb());
    Frames(3);
    characterAnimator->OnClimbStep();  // midway through the pull
    Frames(5);
    ASSERT_TRUE(ClimbTweenRunning());
    GetParam().interrupt(*this);
    EXPECT_FALSE(player->IsClimbing);
    EXPECT_FALSE(player->IsClimbingStep1);
    EXPECT_TRUE(player->Controller()->Enabled());
    EXPECT_FALSE(ClimbTweenRunning());
    glm::vec3 at = At();
    // Facing away from the wall, so a revived player standing there does not start a new climb.
    graphic->SetRotation(engine::Transform::EulerToQuat({0, 180, 0}));
    characterAnimator->OnClimbStep();  // the animation's event, late
    Frames(40);
    EXPECT_FALSE(player->IsClimbing);
    EXPECT_FALSE(ClimbTweenRunning());
    EXPECT_LT(At().y, at.y + 0.01f) << "no pull onto the ledge any more";
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, ClimbInterruptTest,
    ::testing::Values(InterruptCase{"Death", [](ClimbTest& t) { t.player->Die(true, false); }},
                      InterruptCase{"Revive",
                                    [](ClimbTest& t) {
                                        t.player->Die(true, false);
                                        t.player->Revive();
                                        t.player->IsAlive = true;
                                    }},
                      InterruptCase{"Teleport",
                                    [](ClimbTest& t) {
                                        t.Place({0, 0.02f, -3});
                                    }}),
    [](const ::testing::TestParamInfo<InterruptCase>& info) { return std::string(info.param.name); });

// A 3 m tower whose front (z = 1) carries a ladder from the floor to its top.
class LadderTest : public ClimbTest {
protected:
    void SetUp() override {
        ClimbTest::SetUp();
        Box({0, 1.5f, 2.1f}, {3, 3, 2});
        OnLayer(Box({0, 1.5f, 1.05f}, {1, 3, 0.1f}), ladder);
    }
};

TEST_F(LadderTest, PushingTheStickClimbsToTheTopAndOffOntoIt) {
    Walk({0, 1}, 20);
    EXPECT_TRUE(player->IsClimbingLadder);
    float low = At().y;
    Walk({0, 0.5f}, 30);  // half a push: half the climbing speed
    EXPECT_NEAR((At().y - low) / 0.5f, 0.5f * configs->ClimbLadderUpSpeed, 0.5f);
    for (int i = 0; i < 120 && (player->IsClimbingLadder || !player->isGrounded); ++i) Walk({0, 1}, 1);
    Walk({0, 1}, 5);
    EXPECT_FALSE(player->IsClimbingLadder);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_NEAR(At().y, 3, 0.05f) << "stepped off at the top";
    EXPECT_GT(At().z, 1.2f);
}

TEST_F(LadderTest, LetGoItSlidesDownSlowlyAndAJumpNeedsTheLadderOutOfSight) {
    Walk({0, 1}, 50);
    ASSERT_TRUE(player->IsClimbingLadder);
    float high = At().y;
    ASSERT_GT(high, 1);
    Walk({0, 0}, 60);
    EXPECT_LT(At().y, high);
    EXPECT_GT(At().y, high - 1) << "a slide, not a fall";
    EXPECT_TRUE(player->IsClimbingLadder);

    player->NormalJump();  // refused on the ladder
    EXPECT_EQ(player->JumpCount(), 0);
    Walk({0, -1}, 15);  // turn away: the body faces the room, the ray loses the ladder
    EXPECT_FALSE(player->IsClimbingLadder);
    player->NormalJump();
    EXPECT_EQ(player->JumpCount(), 1);
    EXPECT_TRUE(player->IsJumping);
    Walk({0, -1}, 60);
    EXPECT_LT(At().z, 0);
    EXPECT_TRUE(player->isGrounded);
}

// A pool 3 deep past the floor's far edge (its surface at y = 0, z from 13 to 19); the player
// carries the water-line marker the player template gives it.
class SwimTest : public ClimbTest {
protected:
    void SetUp() override {
        ClimbTest::SetUp();
        engine::GameObject& marker = engine::GameObject::Create("WaterLevel", &player->GetTransform());
        marker.SetTag("WaterLevel");
        marker.SetLayer(kPlayerLayer);
        marker.GetTransform().SetLocalPosition({0, 1.35f, 0});
        auto* sphere = marker.AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.05f);
        sphere->SetTrigger(true);
        Box({0, -3.5f, 16}, {6, 1, 6});  // the pool's floor, 3 below the surface
        engine::GameObject& pool = Box({0, -1.5f, 16}, {6, 3, 6}, "Untagged", true);
        water = pool.AddComponent<UnderWaterTriggerQv>();
        water->exitJumpForce = 11;
    }
    void Swim(glm::vec2 stick, bool up, int frames) {
        input->GetInputData("Up").IsPressing = up;
        Walk(stick, frames);
        input->GetInputData("Up").IsPressing = false;
    }
    UnderWaterTriggerQv* water = nullptr;
};

TEST_F(SwimTest, InTheWaterThePlayerSwimsAndRisingOutOfItJumps) {
    Place({0, -1.5f, 16});
    Frames(3);
    EXPECT_TRUE(player->IsSwimming);
    EXPECT_TRUE(player->IsGrounded());
    Swim({0, 0}, false, 30);
    EXPECT_GT(At().y, -2.2f) << "sinks slowly";

    Swim({0, 0}, true, 120);  // up to the surface, and out
    EXPECT_FALSE(player->IsSwimming);
    EXPECT_TRUE(player->IsJumping);
    float top = At().y;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        top = std::max(top, At().y);
    }
    EXPECT_GT(top, 1) << "thrown up out of the water";
}

TEST_F(SwimTest, NoExitJumpForTheDeadNorAfterATeleportOutOrAReviveAndALadderKeepsItDry) {
    Place({0, -1.5f, 16});
    Frames(3);
    ASSERT_TRUE(player->IsSwimming);
    Place({0, 0.02f, 0});  // out of the pool at once
    EXPECT_FALSE(player->IsSwimming);
    Frames(5);
    EXPECT_FALSE(player->IsJumping) << "no launch at the checkpoint";
    EXPECT_LT(At().y, 0.1f);

    Place({0, -1.5f, 16});
    Frames(3);
    player->Die(true, false);
    player->SetPosition(glm::vec3(0, 0.02f, 0), glm::quat(1, 0, 0, 0));
    Frames(5);
    EXPECT_LT(At().y, 0.1f) << "a dead swimmer taken out is not launched";
    player->Revive();
    EXPECT_FALSE(player->IsSwimming);

    OnLayer(Box({0, -1.5f, 13.1f}, {1, 3, 0.2f}), ladder);  // a ladder down into the pool
    Place({0, -1.2f, 13.6f});
    player->GetTransform().SetEulerAngles({0, 180, 0});
    graphic->SetRotation(player->GetTransform().Rotation());
    Frames(3);
    EXPECT_TRUE(player->IsClimbingLadder);
    EXPECT_FALSE(player->IsSwimming) << "on the ladder, not swimming";
}

}  // namespace
}  // namespace player_test
