/*
 * Checks what a player standing on special ground objects goes through: whether the ground gives a
 * normal landing or has it skipped, with and without a shield. Floor builds the ground and lets
 * one frame pass, then StandFrame repeats the player's ground check and reports whether the
 * landing took effect. A table of grounds runs through both for five frames per row, and two
 * further tests cover a shield that ends midway and a ground that vanishes. The shield is set
 * before Floor, because the frame run inside Floor may already bring the player into contact.
 */
#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/world/BearTrapQv.h"
#include "game/world/CollapseGroundQv.h"
#include "game/world/DeadlyStreamQv.h"
#include "game/world/DisableObjectGroundQv.h"
#include "game/world/DisapearGroundQv.h"
#include "game/world/TrapGroundQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

// The player stands on a 4 × 1 × 4 floor whose top is at y = 0 and that carries
// the ground object; every frame runs the player's own ground check moving
// downward, as the frame loop does.
class GroundObjectTest : public trap_test::TrapTest {
public:
    template <class T>
    T* Floor(std::function<void(T&)> configure = {}) {
        engine::GameObject& go = engine::GameObject::Create("Floor");
        // Kept inactive while it is put together, so configure has written its fields before the
        // ground becomes active.
        go.SetActive(false);
        // The box is 1 high and centred at -0.5, which puts its top at 0; the player is then
        // placed 0.02 above it.
        go.GetTransform().SetPosition({0, -0.5f, 0});
        go.AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
        T* t = go.AddComponent<T>();
        if (configure) configure(*t);
        go.SetActive(true);
        player->GetTransform().SetPosition({0, 0.02f, 0});
        Frames(1);
        return t;
    }
    // One standing frame; true when the check grounded the player (its jump count
    // reset).
    bool StandFrame() {
        // Starting from 1 makes a later 0 proof that this frame's check landed the player, not a
        // leftover from an earlier frame.
        player->SetJumpCount(1);
        player->charVelocity.y = -1;
        player->GroundCheck();
        Frames(1);
        return player->JumpCount() == 0 && player->isGrounded;
    }
};

struct SkipCase {
    std::string name;
    std::function<void(GroundObjectTest&)> build;  // through a Floor<T>() call
    bool groundedUnshielded;
    bool groundedShielded;
};

// Keeps gtest's output to the row name; it is found by argument-dependent lookup, so it has to
// share SkipCase's namespace.
void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << c.name;
}

class GroundSkipTest : public GroundObjectTest,
                       public ::testing::WithParamInterface<std::tuple<SkipCase, bool>> {};

TEST_P(GroundSkipTest, GroundedOrSkippedOnEveryStandingFrame) {
    const auto& [c, shielded] = GetParam();
    player->ToggleShield(shielded);
    c.build(*this);
    const bool grounded = shielded ? c.groundedShielded : c.groundedUnshielded;
    // Asked five times, because a skip that held for the first contact alone would let the player
    // land on a later frame.
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(StandFrame(), grounded) << "frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, GroundSkipTest,
    ::testing::
        Combine(::testing::Values(
                    SkipCase{"BearTrapArmed", [](GroundObjectTest& t) { t.Floor<BearTrapQv>(); }, false,
                             true},
                    SkipCase{"BearTrapDisarmed",
                             [](GroundObjectTest& t) {
                                 t.Floor<BearTrapQv>([](BearTrapQv& b) { b.trapActivate = false; });
                             },
                             false, true},
                    SkipCase{"TrapGround", [](GroundObjectTest& t) { t.Floor<TrapGroundQv>(); }, false, true},
                    SkipCase{"TrapGroundMustDie",
                             [](GroundObjectTest& t) {
                                 t.Floor<TrapGroundQv>([](TrapGroundQv& g) { g.mustDie = true; });
                             },
                             true, true},
                    SkipCase{"DeadlyStream", [](GroundObjectTest& t) { t.Floor<DeadlyStreamQv>(); }, false,
                             true},
                    SkipCase{
                        "CollapseGround",
                        [](GroundObjectTest& t) {
                            t.Floor<CollapseGroundQv>();  // no toggler: it stays where it is
                        },
                        true, true},
                    SkipCase{"DisableObjectGround",
                             [](GroundObjectTest& t) { t.Floor<DisableObjectGroundQv>(); }, true, true}),
                ::testing::Bool()),
    [](const auto& info) {
        // Gives names such as BearTrapArmed_Shielded; gtest needs them to be unique within the
        // suite.
        return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_Shielded" : "_Unshielded");
    });

TEST_F(GroundObjectTest, ShieldRunningOutWhileStandingOnADisarmedBearTrapDropsTheNormalLanding) {
    player->ToggleShield(true);
    Floor<BearTrapQv>([](BearTrapQv& b) { b.trapActivate = false; });
    EXPECT_TRUE(StandFrame());
    player->ToggleShield(false);
    EXPECT_FALSE(StandFrame()) << "the skip is asked again on every standing frame";
    EXPECT_TRUE(player->IsAlive) << "a disarmed trap does not kill";
}

TEST_F(GroundObjectTest, VanishingGroundDropsThePlayerAndHidesItself) {
    auto* ground = Floor<DisapearGroundQv>();
    EXPECT_FALSE(StandFrame());
    EXPECT_FALSE(ground->GetGameObject().ActiveSelf());
}

}  // namespace
