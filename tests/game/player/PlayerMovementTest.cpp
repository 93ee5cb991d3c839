/*
 * Checks how the player's surroundings and state turn into movement: casts, landings, rims, jumps,
 * running, swimming, flight and the locomotion animation. Table tests set the player's fields by
 * hand, make one direct call and compare the result with the row; the others build boxes and let
 * Frames(n) run the player's own update. Rows share one player, so a row first sets the fields its
 * result depends on and clears leftover effects. The jump count links many of the tests: a normal
 * jump raises it, an accepted landing returns it to 0, and the jump limit is judged by it.
 */
#include <glm/glm.hpp>

#include "PlayerTestSupport.h"
#include "engine/render/Camera.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/CastExtension.h"
#include "game/player/input/InputManagerQv.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace player_test {
namespace {

using PlayerMovementTest = PlayerTest;

// A ground object that counts its landings and can hold the player off.
class SkipGround : public engine::Behaviour, public IGroundObjectQv {
public:
    void OnPlayerLanded(PlayerQv&) override { ++landed; }
    // Returning true refuses the landing, and the player stays in its fall state. OnPlayerLanded
    // is called all the same, so landed grows while skip is set.
    bool IsSkipPlayerLanded(PlayerQv&) override { return skip; }
    int landed = 0;
    bool skip = true;
};

TEST_F(PlayerMovementTest, CastsStartInTheCastersAxesAndShareOneResult) {
    Floor();
    engine::GameObject& caster = engine::GameObject::Create("Caster");
    caster.GetTransform().SetPosition({0, 2, 0});
    caster.GetTransform().SetEulerAngles({0, 90, 0});  // local +z is world +x
    // With a yaw of 90 degrees local +x becomes world -z, so the offset (1, 2, 3) turns into (3,
    // 2, -1); added to the caster at (0, 2, 0) that gives (3, 4, -1).
    glm::vec3 start = CastExtension::GetStartPoint(caster.GetTransform(), {1, 2, 3});
    EXPECT_NEAR(glm::distance(start, glm::vec3(3, 4, -1)), 0, 1e-4);

    // The player's capsule stands under the caster too: the mask leaves it out.
    CastResultData& down =
        CastExtension::RayCast(caster.GetTransform(), {0, -1, 0}, {0, 0, 0}, 5, kNotPlayer);
    ASSERT_TRUE(down.IsHit);
    // The caster stands at y = 2 above a floor at y = 0. The direction is in the caster's axes
    // too, but a yaw leaves straight down unchanged.
    EXPECT_NEAR(down.hit.distance, 2, 1e-3);
    CastResultData& up =
        CastExtension::SphereCast(caster.GetTransform(), {0, 1, 0}, {0, 0, 0}, 0.2f, 5, -1, true);
    // Since down and up are the same object, a result has to be read or copied before the next
    // cast.
    EXPECT_EQ(&up, &down);  // one shared record, overwritten
    EXPECT_FALSE(up.IsHit);
    // A miss must also clear the collider, or the floor found by the first cast would still be in
    // the record.
    EXPECT_EQ(up.hit.collider, nullptr);
}

// minVelY × carried thing × action → dust, sound, landing animation.
TEST_F(PlayerMovementTest, LandingIsClassifiedByTheFallSpeed) {
    Floor();
    struct Row {
        float minVelY;
        CarryType carry;
        bool action;
        bool dust;
        bool hardSound;
        int landing;  // -1 none, else LandingType
    };
    // Dust appears from the -9 row on and the hard sound from -18, whatever is carried or played.
    // The landing animation also needs CarryType::Normal and no running action: at -25, carrying
    // an animal keeps dust and hard sound but drops the animation.
    const Row rows[] = {
        {-25, CarryType::Normal, false, true, true, int(LandingType::Hard)},
        {-18, CarryType::Normal, false, true, true, int(LandingType::Hard)},  // at the threshold
        {-12, CarryType::Normal, false, true, false, int(LandingType::Normal)},
        {-9, CarryType::Normal, false, true, false, int(LandingType::Normal)},
        {-3, CarryType::Normal, false, false, false, -1},  // soft: only the sound
        {-25, CarryType::CarryAnimal, false, true, true, -1},
        {-12, CarryType::FlashLight, false, true, false, -1},
        {-25, CarryType::Normal, true, true, true, -1},
        {-12, CarryType::Normal, true, true, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.minVelY << " carry " << int(row.carry) << " action " << row.action);
        Place({0, 0.05f, 0});
        characterAnimator->ChangeCarryType(row.carry);
        characterAnimator->IsDoingAction = row.action;
        // Clears the trigger, the dust and the sounds left by the previous row, so that what is
        // found below belongs to this landing.
        animator->ResetTrigger("Landing");
        landDust->Stop(true);
        TakePlayed();
        // The check treats contact as a landing when the player was not grounded before, so the
        // flag is cleared for each row.
        player->isGrounded = false;
        // The fall is judged by minVelY. The current downward speed is -1 in all rows, so it
        // cannot explain the different results.
        player->minVelY = row.minVelY;
        player->charVelocity = {2, -1, 3};

        player->GroundCheck();

        EXPECT_TRUE(player->isGrounded);
        EXPECT_EQ(player->charVelocity.x, 0);  // the landing stops the run until the next input
        EXPECT_EQ(landDust->IsPlaying(), row.dust);
        auto played = TakePlayed();
        // One landing plays exactly one sound, the hard or the ordinary one, even for the soft row
        // at -3.
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0], row.hardSound ? hardLandClip : landClip);
        EXPECT_EQ(LandingTriggered(), row.landing >= 0);
        if (row.landing >= 0) {
            EXPECT_EQ(LandingTypeParam(), row.landing);
        }
        characterAnimator->IsDoingAction = false;
    }
}

TEST_F(PlayerMovementTest, StandingStillKeepsTheCapsulePressedDownAndTheCountAtZeroEveryFrame) {
    Floor();
    Place({0, 0.02f, 0});
    player->IsActivated = true;
    // Lets the capsule settle from its small starting gap before the counts are recorded.
    Frames(5);
    std::vector<int> counts;
    auto sub = PlayerQv::OnUpdateJumpCount.Subscribe([&](int n) { counts.push_back(n); });
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        // A small downward speed is kept on the ground, so the capsule stays in contact and the
        // next ground check finds the floor again.
        EXPECT_EQ(player->charVelocity.y, -1);
        EXPECT_TRUE(player->isGrounded);
    }
    // Four frames give four reports of 0: the count is raised on each grounded frame, not just
    // when it changes.
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_NEAR(player->GetTransform().Position().y, 0, 0.05f);
    EXPECT_TRUE(TakePlayed().empty());  // no landing while standing
}

TEST_F(PlayerMovementTest, ARimContactSlidesThePlayerOffTheLedgeButAFirmStandDoesNot) {
    Box({-5, -0.5f, 0}, {10, 1, 4});  // top at y = 0, edge at x = 0
    player->IsActivated = true;
    Place({-2, 0.02f, 0});
    // Half a second at 2 units from the edge: a firm stand must not drift at all.
    Frames(30);
    EXPECT_NEAR(player->GetTransform().Position().x, -2, 1e-3);
    EXPECT_NEAR(player->GetTransform().Position().y, 0, 0.05f);

    // The capsule's axis is 0.25 past the edge, so just its rounded underside touches the box.
    Place({0.25f, 0.02f, 0});  // only the rim of the capsule is over the ledge
    Frames(1);
    EXPECT_GT(player->envForce.x, 0);
    // The slide pushes sideways, away from the box at x < 0, and leaves the vertical motion to
    // gravity.
    EXPECT_EQ(player->envForce.y, 0);
    Frames(60);
    EXPECT_GT(player->GetTransform().Position().x, 0.35f);
    // Below -0.5 the player has really dropped past the edge and is not hanging on the rim.
    EXPECT_LT(player->GetTransform().Position().y, -0.5f);
}

TEST_F(PlayerMovementTest, AGroundObjectThatSkipsLandingLeavesTheFallStateUntilItLetsGo) {
    engine::GameObject& pad = Box({0, -0.5f, 0}, {4, 1, 4});
    auto* ground = pad.AddComponent<SkipGround>();
    player->IsActivated = true;
    Place({0, 2, 0});
    player->NormalJump();
    ASSERT_EQ(player->JumpCount(), 1);
    Frames(60);                    // up, down and onto the pad
    EXPECT_GT(ground->landed, 5);  // asked on every frame it stands there
    EXPECT_FALSE(player->isGrounded);
    EXPECT_TRUE(player->IsJumping);
    // A refused landing does not reset the count, so the player cannot gain a fresh jump from the
    // pad.
    EXPECT_EQ(player->JumpCount(), 1);
    // minVelY holds the fastest fall speed, although the pad has already stopped the body. The
    // landing allowed below is still judged by it.
    EXPECT_LT(player->minVelY, -5);
    // Drops the sound of the jump, so that the one clip expected later is the landing.
    TakePlayed();

    ground->skip = false;
    // One frame is enough, because the ground check asks the pad again each time.
    Frames(1);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_FALSE(player->IsJumping);
    EXPECT_EQ(player->JumpCount(), 0);
    auto played = TakePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], landClip);  // the fall the pad held still counts
}

// State → accepted, count after, OnJump raised.
TEST_F(PlayerMovementTest, JumpRules) {
    Floor();
    Frames(1);
    auto jetpack = std::make_shared<VehicleDataZ>();
    jetpack->IsFly = true;
    struct Row {
        const char* name;
        bool grounded;
        int count;
        bool doubleJump, ladder, flying, swimming, climbing;
        bool accepted;
    };
    // The limit is one jump, or two with DoubleJumpOn: a count of 1 is then accepted and becomes
    // 2, while a count of 2 is refused. A count of 0 is accepted even in the air. Swimming and
    // flying each allow a jump but refuse it together; a ladder or a climb refuses it outright.
    const Row rows[] = {
        {"grounded", true, 0, false, false, false, false, false, true},
        {"second press in the air", false, 1, false, false, false, false, false, false},
        {"double jump", false, 1, true, false, false, false, false, true},
        {"third press with double jump", false, 2, true, false, false, false, false, false},
        {"walked off a ledge", false, 0, false, false, false, false, false, true},
        {"ladder", true, 0, false, true, false, false, false, false},
        {"flying and swimming", true, 0, false, false, true, true, false, false},
        {"swimming", true, 0, false, false, false, true, false, true},
        {"flying", true, 0, false, false, true, false, false, true},
        {"climbing", true, 0, false, false, false, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Airborne rows start at a height of 3, clear of the floor.
        Place(row.grounded ? glm::vec3(0, 0.02f, 0) : glm::vec3(0, 3, 0));
        player->isGrounded = row.grounded;
        player->jumpCount = row.count;
        player->DoubleJumpOn = row.doubleJump;
        player->IsClimbingLadder = row.ladder;
        player->IsSwimming = row.swimming;
        player->IsClimbing = row.climbing;
        graphic->CurrentVehicle = row.flying ? jetpack : nullptr;
        player->IsJumping = false;
        std::vector<int> countAtJump;
        // Notes the count at the moment the event is raised, which cannot be told from the count
        // after the call.
        auto sub = PlayerQv::OnJump.Subscribe([&] { countAtJump.push_back(player->JumpCount()); });
        float y = player->GetTransform().Position().y;
        TakePlayed();

        player->NormalJump();

        EXPECT_EQ(player->JumpCount(), row.count + (row.accepted ? 1 : 0));
        // OnJump comes before the count goes up: in the first row the listener sees 0, while
        // JumpCount() is 1 after the call. Refused jumps must raise no event.
        EXPECT_EQ(countAtJump, row.accepted ? std::vector<int>{row.count} : std::vector<int>{});
        EXPECT_EQ(player->IsJumping, row.accepted);
        if (row.accepted) {
            // The bound is a minimum and not an exact speed, because the same call already moves
            // the player.
            EXPECT_GT(player->charVelocity.y, 7);
            EXPECT_GT(player->GetTransform().Position().y, y);  // rising in the same frame
            EXPECT_EQ(TakePlayed(), std::vector<std::shared_ptr<engine::AudioClip>>{jumpClip});
        }
        player->IsClimbing = player->IsClimbingLadder = player->IsSwimming = false;
        graphic->CurrentVehicle = nullptr;
    }
}

TEST_F(PlayerMovementTest, ASpringLaunchesFromALadderAndBeyondTheJumpLimit) {
    Place({0, 3, 0});
    player->IsClimbingLadder = true;
    player->jumpCount = 1;
    // NormalJump would be refused here twice over, by the ladder and by the count of 1. The spring
    // ignores both and leaves the count as it was.
    player->SupperJump(20);
    EXPECT_TRUE(player->IsJumping);
    EXPECT_GT(player->charVelocity.y, 19);
    EXPECT_EQ(player->JumpCount(), 1);
}

TEST_F(PlayerMovementTest, WalkingOffALedgeKeepsOneAirJumpWithNoTimeLimit) {
    Box({-5, -0.5f, 0}, {10, 1, 4});
    player->IsActivated = true;
    Place({-1, 0.02f, 0});
    Frames(3);
    // Stops 3 units below the ledge or after 120 frames, 2 s, so a player who gets stuck fails the
    // ASSERT and does not hang the test.
    for (int i = 0; i < 120 && player->GetTransform().Position().y > -3; ++i) {
        player->OnChangeMovementInput({1, 0});  // the camera looks along +z: right is +x
        Frames(1);
    }
    ASSERT_LT(player->GetTransform().Position().y, -3);  // well into the fall
    EXPECT_FALSE(player->isGrounded);
    // Walking off is not a jump, so the count is still 0 and one jump remains. The first press
    // below uses it up, and the second is refused.
    EXPECT_EQ(player->JumpCount(), 0);
    player->NormalJump();
    EXPECT_EQ(player->JumpCount(), 1);
    EXPECT_GT(player->charVelocity.y, 0);
    player->NormalJump();
    EXPECT_EQ(player->JumpCount(), 1);
}

TEST_F(PlayerMovementTest, MovementInputIsCameraRelativeAndScalesWithTheStick) {
    engine::GameObject& cam = engine::GameObject::Create("Camera");
    player->_mcamera = engine::Ref<engine::Camera>(cam.AddComponent<engine::Camera>());
    player->IsActivated = true;
    // The yaw of 90 degrees makes forward on the stick world +x. The pitch must drop out, or the
    // run would gain a vertical part and lose speed.
    cam.GetTransform().SetEulerAngles({30, 90, 0});  // pitch does not tilt the run
    int moves = 0;
    auto sub = PlayerQv::OnMove.Subscribe([&] { ++moves; });

    player->OnChangeMovementInput({0, 0.5f});
    // Half a stick at the base speed of 5 gives 2.5.
    EXPECT_NEAR(glm::distance(player->charVelocity, glm::vec3(2.5f, 0, 0)), 0, 1e-4);
    EXPECT_EQ(graphic->Speed(), 1);  // half a stick still animates at full speed
    player->IsSpeedUp = true;
    player->OnChangeMovementInput({0, 1});
    // The boost raises the speed from 5 to 15, here at full stick.
    EXPECT_NEAR(player->charVelocity.x, 15, 1e-4);
    // So small a press counts as standing for the animation and raises no OnMove, yet it still
    // sets a velocity of 0.005 × 15 = 0.075.
    player->OnChangeMovementInput({0.005f, 0});
    EXPECT_EQ(graphic->Speed(), 0);
    EXPECT_FALSE(player->isMoving);
    EXPECT_EQ(moves, 2);

    // The flag is set directly because Die() would zero the velocity. The 0.075 of the last
    // accepted input must remain; an accepted press would have made it 15.
    player->IsAlive = false;  // input of a dead player is ignored
    player->OnChangeMovementInput({0, 1});
    EXPECT_NEAR(glm::length(player->charVelocity), 0.075f, 1e-4);
}

TEST_F(PlayerMovementTest, AFastFallOverATrapWarnsOnlyAboveTrapsAndDeadGround) {
    Box({0, -10, 0}, {4, 1, 4}, "Trap");
    Box({10, -10, 0}, {4, 1, 4});
    Box({20, -10, 0}, {4, 1, 4}, "DeadGround");
    int warnings = 0;
    auto sub = PlayerQv::OnHitTrapGround.Subscribe([&] { ++warnings; });
    struct Row {
        float x, vy;
        int warnings;
    };
    // The boxes have their tops at y = -9.5 and the player is at -6, so it is 3.5 above them. A
    // fall at 10 warns over the trap and the dead ground but not over the untagged box, and a fall
    // at 4 over the trap is too slow.
    for (Row row : {Row{0, -10, 1}, Row{10, -10, 0}, Row{20, -10, 1}, Row{0, -4, 0}}) {
        SCOPED_TRACE(testing::Message() << row.x << " " << row.vy);
        warnings = 0;
        Place({row.x, -6, 0});
        player->charVelocity.y = row.vy;
        player->CheckDeadGround();
        EXPECT_EQ(warnings, row.warnings);
        // The check is a warning ahead of the impact and must not kill the player itself.
        EXPECT_TRUE(player->IsAlive);
    }
}

TEST_F(PlayerMovementTest, InWaterWithNoButtonTheSwimmerEasesToAStopAndSinksSlowly) {
    player->IsActivated = true;
    Place({0, 10, 0});
    player->IsSwimming = true;
    player->flyVelocity = 3;
    // Speed and target both start at 3, so the speed can reach 0 only if the update also lowers
    // the target when no button is held.
    player->targetFlyVelocity = 3;
    Frames(120);
    EXPECT_NEAR(player->flyVelocity, 0, 0.01f);
    float y = player->GetTransform().Position().y;
    Frames(60);
    float sunk = y - player->GetTransform().Position().y;
    EXPECT_GT(sunk, 0);
    EXPECT_LT(sunk, 1);  // one frame of gravity per frame, not a fall
}

// Speed by state: vehicle and speed-up add up, a ladder replaces them all.
TEST_F(PlayerMovementTest, RunSpeedAddsTheVehicleAndTheBoostButALadderSetsItsOwn) {
    configs->ClimbLadderSpeed = 3;
    auto bike = std::make_shared<VehicleDataZ>();
    struct Row {
        bool vehicle, speedUp, ladder;
        float speed;
    };
    // The base is 5, the vehicle adds 5 and the boost adds 10, so both together give 20. On a
    // ladder the configured 3 replaces the whole sum.
    for (const Row& r : {Row{false, false, false, 5}, Row{true, false, false, 10},
                         Row{false, true, false, 15}, Row{true, true, false, 20}, Row{true, true, true, 3}}) {
        SCOPED_TRACE(r.speed);
        graphic->CurrentVehicle = r.vehicle ? bike : nullptr;
        player->IsSpeedUp = r.speedUp;
        player->IsClimbingLadder = r.ladder;
        EXPECT_FLOAT_EQ(player->targetMoveSpeed(), r.speed);
    }
}

// Flags → the locomotion state the frame asks for; climbing, an action or death leave it alone.
TEST_F(PlayerMovementTest, TheAnimationStateFollowsLadderWaterGroundAndAir) {
    auto jetpack = std::make_shared<VehicleDataZ>();
    jetpack->IsFly = true;
    struct Row {
        const char* name;
        bool ladder, swimming, grounded, flying, jumping;
        AnimationState state;
    };
    // The order of precedence shows in the rows where flags compete: the ladder wins over water,
    // water over a jump, and a jump over the ground contact it has not yet lost. Flying counts as
    // locomotion even without ground.
    const Row rows[] = {
        {"standing", false, false, true, false, false, AnimationState::Locomotion},
        {"rising from a jump", false, false, true, false, true, AnimationState::Falling},
        {"falling", false, false, false, false, false, AnimationState::Falling},
        {"flying", false, false, false, true, false, AnimationState::Locomotion},
        {"swimming", false, true, false, false, true, AnimationState::LocomotionSwim},
        {"on a ladder in water", true, true, false, false, false, AnimationState::ClimbLadder},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        player->IsClimbingLadder = r.ladder;
        player->IsSwimming = r.swimming;
        player->isGrounded = r.grounded;
        graphic->CurrentVehicle = r.flying ? jetpack : nullptr;
        player->IsJumping = r.jumping;
        player->UpdateAnimationState();
        EXPECT_EQ(characterAnimator->CurrentState, r.state);
    }
    // Falling now; none of these may switch it.
    player->IsClimbingLadder = player->IsSwimming = player->IsJumping = false;
    graphic->CurrentVehicle = nullptr;
    // The last row left ClimbLadder behind, while these flags would ask for Locomotion. A state
    // that is still ClimbLadder at the end shows that none of the three calls below changed it.
    player->isGrounded = true;
    player->IsClimbing = true;
    player->UpdateAnimationState();
    // Each reason is lifted before the next one is set, so each call is held back by a single
    // cause.
    player->IsClimbing = false;
    player->IsAlive = false;
    player->UpdateAnimationState();
    player->IsAlive = true;
    player->Action(ActionType::Click, nullptr, nullptr, nullptr);
    player->UpdateAnimationState();
    EXPECT_EQ(characterAnimator->CurrentState, AnimationState::ClimbLadder);
}

// A flying vehicle: no gravity, the up and down buttons ease the vertical speed in, and touching
// down is no landing.
TEST_F(PlayerMovementTest, InFlightTheButtonsSteerTheHeightAndThereIsNoLanding) {
    Floor();
    auto* input = engine::GameObject::Create("Input").AddComponent<InputManagerQv>();
    auto jetpack = std::make_shared<VehicleDataZ>();
    jetpack->IsFly = true;
    graphic->CurrentVehicle = jetpack;
    player->IsActivated = true;
    Place({0, 3, 0});
    Frames(30);
    EXPECT_NEAR(player->GetTransform().Position().y, 3, 1e-3);  // hovering

    // The button is set in the input data and stays pressed until it is cleared, so the frames
    // below all see it held.
    input->GetInputData("Up").IsPressing = true;
    // After a tenth of a second the speed is above 0.5 but under half of FlyVelocity; after a full
    // second it is within 0.2 of it.
    Frames(6);
    EXPECT_GT(player->flyVelocity, 0.5f);
    EXPECT_LT(player->flyVelocity, configs->FlyVelocity * 0.5f);  // eased in, not set
    Frames(54);
    EXPECT_NEAR(player->flyVelocity, configs->FlyVelocity, 0.2f);
    EXPECT_GT(player->GetTransform().Position().y, 5);

    input->GetInputData("Up").IsPressing = false;
    input->GetInputData("Down").IsPressing = true;
    // Empties the sound list before the descent, so that a landing sound at touchdown could not
    // hide among earlier ones.
    TakePlayed();
    // Descends until the floor is reached, with a cap of 300 frames. The ten frames after it give
    // a landing time to show itself.
    for (int i = 0; i < 300 && player->GetTransform().Position().y > 0.01f; ++i) Frames(1);
    Frames(10);
    EXPECT_NEAR(player->GetTransform().Position().y, 0, 0.05f);  // down on the floor
    EXPECT_TRUE(TakePlayed().empty());
    EXPECT_FALSE(LandingTriggered());
    EXPECT_FALSE(landDust->IsPlaying());
}

}  // namespace
}  // namespace player_test
