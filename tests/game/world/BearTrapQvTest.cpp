/*
 * Runs a bear trap through its cycle of landing, closing, waiting and re-arming. A landing starts
 * the close, trapActivate drops once the jaws are shut, and it rises again when the trap is ready.
 * The tests begin with a shielded player, because a landing on an armed trap kills an unshielded
 * one. Waits are measured on the game clock, which stands still at time scale 0.
 */
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/world/BearTrapQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

// The trap's timeline on the runtime's fixed 1/60 s frames; times are game
// seconds after the landing that springs it.
class BearTrapQvTest : public trap_test::TrapTest {
public:
    void SetUp() override {
        TrapTest::SetUp();
        trap = Add<BearTrapQv>("BearTrap", {}, [this](BearTrapQv& b) {
            b.trapPart1 = &Child("Jaw1", b).GetTransform();
            b.trapPart2 = &Child("Jaw2", b).GetTransform();
        });
        Frames(1);
    }
    // Makes both landing calls on the trap in a fixed order. The answer of the second is dropped,
    // since the tests judge by the state of trap and player.
    void Land() {
        trap->OnPlayerLanded(*player);
        trap->IsSkipPlayerLanded(*player);
    }
    // Frames until `seconds` more of game time have passed.
    void GameSeconds(double seconds) {
        // The margin of 1e-9 keeps rounding in the summed frame times from costing an extra frame.
        // The clock must be running: at time scale 0 the loop would not end.
        double end = engine::Time::GameTimeD() + seconds;
        while (engine::Time::GameTimeD() < end - 1e-9) Frames(1);
    }
    // The total turn away from no rotation, without a sign, so jaws that swing opposite ways both
    // read 90.
    float JawAngle(engine::Transform& jaw) const { return glm::degrees(glm::angle(jaw.Rotation())); }

    BearTrapQv* trap = nullptr;
};

TEST_F(BearTrapQvTest, ClosesInAQuarterSecondAndRearmsAfterThreeMore) {
    player->ToggleShield(true);  // stays alive, so the trap can be asked again
    const double landed = engine::Time::GameTimeD();
    Land();
    EXPECT_TRUE(trap->trapActivate) << "still armed while closing";
    // The one second cap ends the loop if the trap never disarms, and the check after it then
    // fails.
    while (trap->trapActivate && engine::Time::GameTimeD() - landed < 1) {
        EXPECT_TRUE(trap->IsClosing());
        Frames(1);
    }
    EXPECT_NEAR(engine::Time::GameTimeD() - landed, 0.25, 1.5 * kStep) << "jaws shut";
    EXPECT_NEAR(JawAngle(*trap->trapPart1), 90, 1);
    EXPECT_NEAR(JawAngle(*trap->trapPart2), 90, 1);
    EXPECT_FALSE(trap->IsClosing());

    player->ToggleShield(false);
    // The re-arm is due at 0.25 + 3 = 3.25 s. Taking off the time already spent puts this landing
    // at 3.1 s, and the next wait ends past the mark at 3.3 s.
    GameSeconds(3.1 - (engine::Time::GameTimeD() - landed));  // reopening, not armed
    Land();
    EXPECT_TRUE(player->IsAlive) << "safe between the close and the re-arm";
    GameSeconds(0.2);  // 3.3 s after the landing
    EXPECT_TRUE(trap->trapActivate);
    EXPECT_NEAR(JawAngle(*trap->trapPart1), 0, 1);
    Land();
    EXPECT_FALSE(player->IsAlive);
}

TEST_F(BearTrapQvTest, ShieldedPlayerStandingOnItClosesItOnce) {
    player->ToggleShield(true);
    // Counts are compared with this idle level, so a second close started by a repeated landing
    // would show as extra routines.
    const size_t idle = runtime->Routines().RunningCount();
    Land();
    Frames(1);
    const size_t oneClose = runtime->Routines().RunningCount() - idle;
    ASSERT_GT(oneClose, 0u);
    // Twenty frames last a third of a second, longer than the 0.25 s close.
    for (int frame = 0; frame < 20; ++frame) {  // standing on it through the whole close
        Land();
        Frames(1);
        if (trap->IsClosing()) {
            EXPECT_EQ(runtime->Routines().RunningCount() - idle, oneClose) << "frame " << frame;
        }
    }
    EXPECT_FALSE(trap->trapActivate);
    EXPECT_TRUE(player->IsAlive);
    GameSeconds(3.1);
    EXPECT_TRUE(trap->trapActivate);
    EXPECT_EQ(runtime->Routines().RunningCount(), idle) << "one re-arm, nothing left running";
}

TEST_F(BearTrapQvTest, RearmingIsFrozenWhilePaused) {
    player->ToggleShield(true);
    Land();
    GameSeconds(1.0);
    engine::Time::SetTimeScale(0);
    Frames(600);  // ten seconds of real time
    EXPECT_FALSE(trap->trapActivate);
    engine::Time::SetTimeScale(1);
    // One second of the cycle ran before the pause, so this reaches 3.1 s, still short of 3.25,
    // and the last wait reaches 3.3. Had the pause counted, the trap would be armed here.
    GameSeconds(2.1);
    EXPECT_FALSE(trap->trapActivate);
    GameSeconds(0.2);
    EXPECT_TRUE(trap->trapActivate);
}

TEST_F(BearTrapQvTest, SwitchedOffMidCycleItComesBackArmedAndOpen) {
    player->ToggleShield(true);
    Land();
    GameSeconds(0.5);
    trap->GetGameObject().SetActive(false);
    // No frame runs before the checks, so switching off and on must itself reset the flag, the
    // close and the jaws.
    trap->GetGameObject().SetActive(true);
    EXPECT_TRUE(trap->trapActivate);
    EXPECT_FALSE(trap->IsClosing());
    EXPECT_NEAR(JawAngle(*trap->trapPart1), 0, 1);
}

}  // namespace
