/*
 * Runs a table of trap set-ups against the player, each row once unshielded and once shielded, to
 * pin down whether the touch kills, which death screen follows and what the trap itself changed.
 * The test body sets the shield, lets the row's `arm` build its trap and hand back the touch,
 * fires that touch and lets game time pass before it checks anything. `arm` leaves pointers in
 * `seen` for the row's `effects`, so clearing `seen`, arming, touching and checking must stay in
 * that order.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/util/RecyclableObject.h"
#include "game/world/AnimTrap.h"
#include "game/world/BearTrapQv.h"
#include "game/world/DeadlyStreamQv.h"
#include "game/world/HiddenTrapQv.h"
#include "game/world/MovingAnimTrapQv.h"
#include "game/world/TrapCharacterAnimatorQv.h"
#include "game/world/TrapCharacterQv.h"
#include "game/world/TrapGroundQv.h"
#include "game/world/TrapQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

using trap_test::TrapTest;

// What a trap kind does to the player: `arm` builds it in the world and returns
// the touch (a contact or a landing, as the player would deliver it); `effects`
// checks what the trap itself changed, with the shield flag of the row.
struct DeathCase {
    // Becomes part of the googletest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    // Runs after the shield is set. The touch it returns keeps a pointer to the trap and a
    // reference to the player, so it must be called while the fixture is alive.
    std::function<std::function<void()>(TrapTest&, PlayerQv&)> arm;
    bool diesUnshielded;
    bool diesShielded;
    // When false, a death must show the final screen instead. It is not read for a run the player
    // survives, as in HiddenTrapUnarmed.
    bool revivable;  // the death, when there is one, offers the revive
    // May be null. Runs last, so it sees the state three seconds after the touch.
    std::function<void(bool shielded)> effects;
};

// Shared between a row's arm and effects (one test at a time).
struct Seen {
    engine::GameObject* hidden = nullptr;
    MoveObjectQv* mover = nullptr;
    BearTrapQv* bear = nullptr;
    engine::Animator* animator = nullptr;  // a trigger probe (TrapTest::TriggerProbe)
    // Sampled inside the touch itself: a grab hands control back later, so reading it in `effects`
    // would be too late.
    bool controlAfterTouch = false;
} seen;

// Rows whose trap strikes through an animator: it strikes exactly when it kills.
void StruckUnlessShielded(bool shielded) {
    // Reading the probe also clears it, so a second read in the same check would come back empty.
    EXPECT_EQ(TrapTest::Fired(*seen.animator), shielded ? "" : "Attack");
}

std::function<void()> Contact(PlayerTriggerQv* trap, PlayerQv& player) {
    return [trap, &player] { trap->OnPlayerEnter(player); };
}
std::function<void()> Landing(IGroundObjectQv* ground, PlayerQv& player) {
    // Makes both calls a ground object gets from a landing, in this order. The answer of the
    // second is dropped; only its side effects count here.
    return [ground, &player] {
        ground->OnPlayerLanded(player);
        ground->IsSkipPlayerLanded(player);
    };
}

// Built when googletest registers the tests, before a fixture exists, so the rows take the fixture
// and the player as arguments instead of capturing them.
std::vector<DeathCase> Cases() {
    return {
        {"Trap",
         [](TrapTest& t, PlayerQv& p) {
             auto* trap = t.Add<TrapQv>("Spikes", {0, 0, 5}, [](TrapQv& trap) {
                 trap.trackEvent = true;
                 trap.stringEventName = "room3_spikes";
                 trap.disapearAfterAffect = true;
                 trap.effect = engine::Resources::Load<engine::Template>("Prefabs/Traps/Effects/TrapHitFx");
             });
             // No other object is named to disappear, so the trap's own object is the one expected
             // to hide.
             seen.hidden = &trap->GetGameObject();
             return Contact(trap, p);
         },
         true, false, true,
         [](bool) {
             // A shield refuses only the death: the trap still reports, spawns and
             // hides.
             ASSERT_EQ(TrapTest::CountEvents("trigger_trap"), 1);
             // An unshielded run also records `player_die`, so other events are skipped rather
             // than counted as errors.
             for (const auto& e : GameAnalytics::Recorded()) {
                 if (e.name != "trigger_trap") continue;
                 // Ends the lambda before `params[0]` could be read from an empty list.
                 ASSERT_EQ(e.params.size(), 1u);
                 EXPECT_EQ(e.params[0].name, "location");
                 EXPECT_EQ(e.params[0].TextValue(), "room3_spikes");
             }
             EXPECT_FALSE(seen.hidden->ActiveSelf());
             bool spawned = false;  // and already back in its pool: it recycles itself after 1.5 s
             // `true` includes inactive objects: the effect has recycled itself by now, and a
             // search of active ones would miss it.
             for (auto* r :
                  seen.hidden->GetRuntime().FindObjectsOfType<KeloExtension::RecyclableObject>(true))
                 spawned |= r->GetGameObject().Name() == "TrapHitFx";
             EXPECT_TRUE(spawned);
         }},
        {"TrapForceDie",
         [](TrapTest& t, PlayerQv& p) {
             // `forceDie` overrides the shield and rules out the revive. `trackEvent` is left
             // unset in this row, hence no `trigger_trap` event although the trap kills.
             return Contact(t.Add<TrapQv>("Crusher", {}, [](TrapQv& trap) { trap.forceDie = true; }), p);
         },
         true, true, false, [](bool) { EXPECT_EQ(TrapTest::CountEvents("trigger_trap"), 0); }},
        {"TrapAfterShieldOffer",  // a caller that has already shown the shield offer
         [](TrapTest& t, PlayerQv& p) {
             auto* trap = t.Add<TrapQv>("Bomb");
             // Calls the kill directly, since the flag cannot be passed through a contact. With
             // `true` the shield still saves, but a death is final.
             return std::function<void()>([trap, &p] { trap->KillPlayer(p, true); });
         },
         true, false, false, nullptr},
        {"AnimTrap",
         [](TrapTest& t, PlayerQv& p) {
             auto* trap = t.Add<AnimTrap>("Snapper", {}, [](AnimTrap& a) {
                 // Trap and record share one probe, so `effects` reads the triggers this trap set.
                 a.animator = seen.animator = TrapTest::TriggerProbe(a.GetGameObject());
             });
             return Contact(trap, p);
         },
         true, false, true, StruckUnlessShielded},
        {"MovingAnimTrap",
         [](TrapTest& t, PlayerQv& p) {
             MoveObjectQv* mover = seen.mover = t.PathMover("Cart");
             auto* trap = t.Add<MovingAnimTrapQv>("Saw", {}, [mover](MovingAnimTrapQv& a) {
                 a.animator = seen.animator = TrapTest::TriggerProbe(a.GetGameObject());
                 a.moveObject = engine::Ref<MoveObjectQv>(mover);
             });
             // Lets the scene start before the touch; the shielded run expects the tween to be
             // playing afterwards.
             t.Frames(1);
             return Contact(trap, p);
         },
         true, false, true,
         [](bool shielded) {
             EXPECT_EQ(seen.mover->tween.IsPlaying(), shielded) << "the mover stops only on a kill";
             StruckUnlessShielded(shielded);
         }},
        {"HiddenTrapArmed",
         [](TrapTest& t, PlayerQv& p) {
             auto* trap = t.Add<HiddenTrapQv>("Hidden", {}, [&t](HiddenTrapQv& trap) {
                 trap.isActive = true;
                 trap.effect = &t.Child("Blades", trap);
             });
             seen.hidden = trap->effect.Get();
             t.Frames(1);
             EXPECT_FALSE(seen.hidden->ActiveSelf()) << "hidden until it fires";
             return Contact(trap, p);
         },
         true, false, true,
         [](bool) { EXPECT_TRUE(seen.hidden->ActiveSelf()) << "shown even to a shielded player"; }},
        {"HiddenTrapUnarmed",
         [](TrapTest& t, PlayerQv& p) {
             // `isActive` stays at its default, so contact must neither kill nor reveal the child.
             auto* trap = t.Add<HiddenTrapQv>(
                 "Hidden", {}, [&t](HiddenTrapQv& trap) { trap.effect = &t.Child("B", trap); });
             seen.hidden = trap->effect.Get();
             t.Frames(1);
             return Contact(trap, p);
         },
         false, false, true, [](bool) { EXPECT_FALSE(seen.hidden->ActiveSelf()); }},
        {"TrapCharacter",
         [](TrapTest& t, PlayerQv& p) {
             auto* grabber = t.Add<TrapCharacterQv>("Grabber", {}, [&t](TrapCharacterQv& g) {
                 engine::GameObject& body = t.Child("Body", g);
                 seen.animator = TrapTest::TriggerProbe(body);
                 g.animator = body.AddComponent<TrapCharacterAnimatorQv>();
             });
             t.Frames(1);
             // Read only to empty the probe; otherwise the start trigger would be reported
             // together with the expected "Attack".
             TrapTest::Fired(*seen.animator);  // the pose of the scene start
             // Control starts on, so finding it off after the touch can only be the grab's doing.
             p.IsActivated = true;
             return std::function<void()>([grabber, &p] {
                 grabber->OnPlayerEnter(p);
                 seen.controlAfterTouch = p.IsActivated;
             });
         },
         true, false, true,
         [](bool shielded) {
             // A shielded player is not even seized: no grab, no loss of control.
             EXPECT_EQ(TrapTest::Fired(*seen.animator), shielded ? "" : "Attack");
             EXPECT_EQ(seen.controlAfterTouch, shielded);
         }},
        {"BearTrap",
         [](TrapTest& t, PlayerQv& p) {
             seen.bear = t.Add<BearTrapQv>("BearTrap");
             return Landing(seen.bear, p);
         },
         true, false, true,
         [](bool) { EXPECT_FALSE(seen.bear->trapActivate) << "sprung by a shielded player too"; }},
        {"TrapGround", [](TrapTest& t, PlayerQv& p) { return Landing(t.Add<TrapGroundQv>("Lava"), p); }, true,
         false, true, nullptr},
        {"TrapGroundMustDie",
         [](TrapTest& t, PlayerQv& p) {
             // `mustDie` beats the shield and makes the death final, where the plain TrapGround
             // row spares the shielded and offers a revive.
             return Landing(t.Add<TrapGroundQv>("Abyss", {}, [](TrapGroundQv& g) { g.mustDie = true; }), p);
         },
         true, true, false, nullptr},
        {"DeadlyStream", [](TrapTest& t, PlayerQv& p) { return Landing(t.Add<DeadlyStreamQv>("River"), p); },
         true, false, false, nullptr},
    };
}

// googletest finds this by overload lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class TrapDeathTest : public TrapTest, public ::testing::WithParamInterface<std::tuple<DeathCase, bool>> {};

TEST_P(TrapDeathTest, DeathFormAndShield) {
    const auto& [c, shielded] = GetParam();
    // Drops pointers left by the previous test, whose objects belonged to another fixture.
    seen = {};
    player->ToggleShield(shielded);
    std::function<void()> touch = c.arm(*this, *player);
    touch();
    // The slowest row needs 0.5 + 2 = 2.5 s, so 3 s leaves a margin.
    Seconds(3.0);  // the grab's verdict (0.5 s) and the 2 s death-screen delay

    const bool dies = shielded ? c.diesShielded : c.diesUnshielded;
    EXPECT_EQ(!player->IsAlive, dies);
    // An exact count also catches a trap that kills twice during the wait.
    EXPECT_EQ(CountEvents("player_die"), dies ? 1 : 0);
    if (dies) {
        EXPECT_EQ(ReviveOffered(), c.revivable);
        EXPECT_EQ(FinalDeathShown(), !c.revivable);
    }
    if (c.effects) c.effects(shielded);
}

// Combine pairs the 12 rows with both shield values, giving 24 tests with names such as
// `BearTrap_Shielded`.
INSTANTIATE_TEST_SUITE_P(Traps, TrapDeathTest,
                         ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) ? "_Shielded" : "_Unshielded");
                         });

}  // namespace
