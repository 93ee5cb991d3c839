/*
 * Places shipped trap templates in the world and lets physics and the player's ground check
 * deliver the contact, so timing, volumes and child names in the assets are tested along with the
 * code. A test places a template, puts the player on or near it, lets game time pass and checks
 * what happened. Traps triggered by volume need only frames to pass, while grounds that react to a
 * landing need `StandFor`, which runs the ground check on each frame.
 */
#include <string>

#include "engine/core/Resources.h"
#include "game/world/BearTrapQv.h"
#include "game/world/CollapseGroundQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

// The shipped trap templates, placed at the origin around the bare player, with physics doing the
// contact (trigger volumes and the player's own ground check).
class TrapTemplatesTest : public trap_test::TrapTest {
public:
    // Returns null when the template cannot be instantiated. The position is set before any frame
    // runs, so contact is first tested at the final place.
    engine::GameObject* Place(const std::string& name, glm::vec3 at = glm::vec3(0)) {
        engine::GameObject* go = engine::Resources::Instantiate("Prefabs/Traps/" + name);
        if (go) go->GetTransform().SetPosition(at);
        return go;
    }
    void StandOn(glm::vec3 at) {
        player->GetTransform().SetPosition(at);
        // One frame lets physics notice the move.
        Frames(1);
    }
    // Frames with the player's ground check (moving downward) until `seconds` of game time pass.
    void StandFor(double seconds) {
        double end = engine::Time::GameTimeD() + seconds;
        // The small tolerance keeps rounding in the summed frame times from adding one more frame.
        while (engine::Time::GameTimeD() < end - 1e-9) {
            // Set again on each frame so that the check always sees a falling player.
            player->charVelocity.y = -1;
            player->GroundCheck();
            Frames(1);
        }
    }
    // Includes inactive children, since the tests look up parts that are hidden. Returns the first
    // match, or null.
    engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
        for (auto* t : root.GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject().Name() == name) return &t->GetGameObject();
        return nullptr;
    }
};

TEST_F(TrapTemplatesTest, PopUpSpikesWarnThenRiseUnderThePlayer) {
    engine::GameObject* spikes = Place("PopUpSpikes");
    ASSERT_NE(spikes, nullptr);
    StandOn({0, 0.02f, 0});
    StandFor(0.6);
    EXPECT_TRUE(Find(*spikes, "Warn")->ActiveSelf()) << "the warning comes first";
    EXPECT_TRUE(player->IsAlive);
    // Now 1.1 s after placement: the warning is over and the spikes are up.
    StandFor(0.5);
    EXPECT_FALSE(player->IsAlive);
    ASSERT_EQ(CountEvents("trigger_trap"), 1);
    // Reading the front entry relies on the trap reporting before the death is recorded.
    EXPECT_EQ(GameAnalytics::Recorded().front().params.at(0).TextValue(), "pop_up_spikes");
    Seconds(2.1);
    EXPECT_TRUE(ReviveOffered());
}

TEST_F(TrapTemplatesTest, PopUpSpikesPlacedLateStillWarnFirst) {
    // The same 0.6 s and 0.5 s steps must hold from here, so the cycle has to count from placement
    // and not from the game clock.
    Seconds(3.0);  // a world loads seconds into the game clock
    engine::GameObject* spikes = Place("PopUpSpikes");
    StandOn({0, 0.02f, 0});
    StandFor(0.6);
    EXPECT_TRUE(Find(*spikes, "Warn")->ActiveSelf());
    EXPECT_FALSE(Find(*spikes, "Spikes")->ActiveSelf());
    EXPECT_TRUE(player->IsAlive);
    StandFor(0.5);
    EXPECT_FALSE(player->IsAlive);
}

TEST_F(TrapTemplatesTest, PopUpSpikesAreSafeBetweenRises) {
    engine::GameObject* spikes = Place("PopUpSpikes");
    StandOn({0, 0.02f, 8});  // away from the pad until the first rise is over
    Seconds(4.0);
    EXPECT_FALSE(Find(*spikes, "Spikes")->ActiveSelf());
    StandOn({0, 0.02f, 0});
    StandFor(0.5);  // 4.5 s: down until the next warning at 5 s
    EXPECT_TRUE(player->IsAlive);
}

TEST_F(TrapTemplatesTest, ContactTrapsIgnoreWhatIsNotTaggedPlayer) {
    Place("PopUpSpikes");
    player->GetGameObject().SetTag("Untagged");
    StandOn({0, 0.02f, 0});
    // Longer than the 1.1 s that kills a tagged player on the same pad.
    StandFor(1.5);
    EXPECT_TRUE(player->IsAlive);
    EXPECT_EQ(CountEvents("trigger_trap"), 0);
}

TEST_F(TrapTemplatesTest, BearTrapShutsOnTheLandingPlayer) {
    engine::GameObject* go = Place("BearTrap");
    auto* trap = go->GetComponent<BearTrapQv>();
    StandOn({0, 0.02f, 0});
    // The landing comes from the ground check, so plain frames would not spring this trap.
    StandFor(0.1);
    EXPECT_FALSE(player->IsAlive);
    EXPECT_TRUE(trap->IsClosing());
}

TEST_F(TrapTemplatesTest, SwingingBladeSweepsThroughTheMiddle) {
    Place("SwingingBlade");
    StandOn({0, 0.02f, 0});
    Seconds(1.3);
    EXPECT_FALSE(player->IsAlive);
    EXPECT_EQ(CountEvents("trigger_trap"), 1);
}

TEST_F(TrapTemplatesTest, HiddenSpikesShowOnlyWhenWalkedOn) {
    engine::GameObject* trap = Place("HiddenSpikes");
    StandOn({0, 0.02f, 3});
    Frames(2);
    EXPECT_FALSE(Find(*trap, "Spikes")->ActiveSelf());
    StandOn({0, 0.02f, 0});
    Frames(2);
    EXPECT_TRUE(Find(*trap, "Spikes")->ActiveSelf());
    EXPECT_FALSE(player->IsAlive);
}

TEST_F(TrapTemplatesTest, ChomperGrabsInsideItsRingOnly) {
    Place("Chomper");
    StandOn({0, 0.02f, 2.2});  // outside the ring
    Seconds(1.0);
    EXPECT_TRUE(player->IsAlive);
    StandOn({0, 0.02f, 1.0});
    // Short of the 0.5 s catch time; the later 0.4 s brings the hold to 0.7 s, past the verdict.
    Seconds(0.3);
    EXPECT_TRUE(player->IsAlive) << "held, the verdict comes after the catch time";
    EXPECT_FALSE(player->IsActivated);
    Seconds(0.4);
    EXPECT_FALSE(player->IsAlive);
    Seconds(2.1);
    EXPECT_TRUE(ReviveOffered());
}

TEST_F(TrapTemplatesTest, CollapseFloorShakesFallsAndComesBack) {
    engine::GameObject* floor = Place("CollapseFloor");
    StandOn({0, 0.02f, 0});
    StandFor(0.8);
    EXPECT_TRUE(floor->ActiveSelf()) << "shaking";
    EXPECT_TRUE(player->isGrounded);
    // The floor still carries the player at 0.8 s and is gone by 1.2 s.
    StandFor(0.4);
    EXPECT_FALSE(floor->ActiveSelf());
    player->GetTransform().SetPosition({0, 0.02f, 10});  // fell away
    // The template returns by itself, with no replay raised.
    Seconds(4.1);
    EXPECT_TRUE(floor->ActiveSelf());
}

TEST_F(TrapTemplatesTest, DeadGroundKillsEvenTheShielded) {
    engine::GameObject* ground = Place("DeadGround", {0, -0.5f, 0});
    ground->GetTransform().SetLocalScale({10, 1, 10});
    player->ToggleShield(true);
    StandOn({0, 0.02f, 0});
    // A moment of contact is enough; the shield set above must not delay or prevent the death.
    StandFor(0.05);
    EXPECT_FALSE(player->IsAlive);
    Seconds(2.1);
    EXPECT_TRUE(FinalDeathShown());
}

}  // namespace
