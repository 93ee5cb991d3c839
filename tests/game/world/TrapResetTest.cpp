/*
 * Checks what a fired trap keeps and what it restores when the player revives in place and when
 * the level is replayed. A revive is a call to `Revive`; a replay is the `OnReplay` notification,
 * raised by hand. Single tests cover vanishing objects, stone chains and hit effects, then a table
 * compares one state probe per trap after the kill, after a revive and after a replay. The last
 * group answers the grab's shield question through a static hook, which has to be cleared after
 * each test.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/util/RecyclableObject.h"
#include "game/world/ActiveTogglerQv.h"
#include "game/world/AnimTrap.h"
#include "game/world/BearTrapQv.h"
#include "game/world/CollapseGroundQv.h"
#include "game/world/DisableObjectGroundQv.h"
#include "game/world/DisapearGroundQv.h"
#include "game/world/HiddenTrapQv.h"
#include "game/world/MovingAnimTrapQv.h"
#include "game/world/TrapCharacterAnimatorQv.h"
#include "game/world/TrapCharacterQv.h"
#include "game/world/TrapQv.h"
#include "game/world/TrapTestSupport.h"

namespace {

using trap_test::TrapTest;
using TrapResetTest = trap_test::TrapTest;

TEST_F(TrapResetTest, HiddenTrapStaysHiddenThroughARevivalAndReturnsOnReplay) {
    auto* trap = Add<TrapQv>("Blade", {}, [](TrapQv& t) { t.disapearAfterAffect = true; });
    Frames(1);
    // The contact hides the trap's own object. That object is inactive when the replay is raised
    // below, so the trap has to hear the notification while switched off.
    trap->OnPlayerEnter(*player);
    EXPECT_FALSE(trap->GetGameObject().ActiveSelf());
    player->Revive();
    EXPECT_FALSE(trap->GetGameObject().ActiveSelf()) << "revived in place: the trap stays gone";
    GameplayManagerQv::OnReplay.Raise();
    EXPECT_TRUE(trap->GetGameObject().ActiveSelf());
}

TEST_F(TrapResetTest, TrapHidesTheObjectItNamesNotItself) {
    auto* trap = Add<TrapQv>("Spikes", {}, [this](TrapQv& t) {
        t.disapearAfterAffect = true;
        // Names a child, so the two checks tell the cases apart: had the trap hidden itself, the
        // child's own active flag would still be true.
        t.objectDisapearAfterAffect = &Child("SpikeMesh", t);
    });
    Frames(1);
    trap->OnPlayerEnter(*player);
    EXPECT_TRUE(trap->GetGameObject().ActiveSelf());
    EXPECT_FALSE(trap->objectDisapearAfterAffect->ActiveSelf());
}

TEST_F(TrapResetTest, VanishedGroundReturnsOnReplay) {
    auto* ground = Add<DisapearGroundQv>("Tile");
    Frames(1);
    ground->OnPlayerLanded(*player);
    EXPECT_FALSE(ground->GetGameObject().ActiveSelf());
    player->Revive();
    // Vanished ground follows the same rule as a hidden trap: a revive leaves it gone, and only
    // the replay brings it back.
    EXPECT_FALSE(ground->GetGameObject().ActiveSelf());
    GameplayManagerQv::OnReplay.Raise();
    EXPECT_TRUE(ground->GetGameObject().ActiveSelf());
}

// A chain of three stones, the first lit, each switching off its own barrier.
TEST_F(TrapResetTest, StoneChainLightsInOrderItsLastStoneRemovesItsTargetAndReplayRestoresIt) {
    DisableObjectGroundQv* stones[3];
    engine::GameObject* barriers[3];
    // Built from last to first because each stone needs a pointer to the next one: stone 2 gets
    // null, stone 1 gets stone 2. Counting upwards would read array entries that are not set yet.
    for (int i = 2; i >= 0; --i) {
        barriers[i] = &engine::GameObject::Create("Barrier" + std::to_string(i));
        stones[i] =
            Add<DisableObjectGroundQv>("Stone" + std::to_string(i), {}, [&](DisableObjectGroundQv& s) {
                s.target = barriers[i];
                s.nextGround = i < 2 ? stones[i + 1] : nullptr;
                s.effect = &Child("Glow", s);
                s.defaultActive = i == 0;
            });
    }
    // The scene start applies `defaultActive`: stone 0 lights, and the glows of the others are
    // switched off.
    Frames(1);
    EXPECT_TRUE(stones[0]->IsActivated());
    EXPECT_TRUE(stones[0]->effect->ActiveSelf());
    EXPECT_FALSE(stones[1]->effect->ActiveSelf());

    stones[1]->OnPlayerLanded(*player);  // an unlit stone does nothing
    EXPECT_TRUE(barriers[1]->ActiveSelf());

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Stone 0 is lit by default; each later one must have been lit by the stone used just
        // before it, so a broken link stops the test here.
        ASSERT_TRUE(stones[i]->IsActivated());
        // Uses the standing call, while the crumbling path below uses the landing call; either one
        // must spend a lit stone.
        stones[i]->OnPlayerStanding(*player);
        EXPECT_FALSE(barriers[i]->ActiveSelf());
        // A used stone goes dark at once, which keeps a single stone of the chain lit at a time.
        EXPECT_FALSE(stones[i]->IsActivated());
        EXPECT_FALSE(stones[i]->effect->ActiveSelf());
    }

    player->Revive();
    EXPECT_FALSE(barriers[0]->ActiveSelf()) << "a revive in place leaves the chain as it is";
    GameplayManagerQv::OnReplay.Raise();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(barriers[i]->ActiveSelf()) << i;
    // The replay relights by `defaultActive`, not by how far the chain had got: every stone was
    // dark before it, and only stone 0 comes back lit.
    EXPECT_TRUE(stones[0]->IsActivated());
    EXPECT_FALSE(stones[1]->IsActivated());
}

// The crumbling path: each stone, stepped on, removes the one behind it (the first removes the
// way in); the stones that were switched off still hear the replay and the path comes back whole.
TEST_F(TrapResetTest, PathThatCrumblesBehindThePlayerComesBackWholeOnReplay) {
    engine::GameObject& wayIn = engine::GameObject::Create("Plank");
    DisableObjectGroundQv* stones[4];
    for (int i = 3; i >= 0; --i) {
        stones[i] =
            Add<DisableObjectGroundQv>("Stone" + std::to_string(i), {}, [&](DisableObjectGroundQv& s) {
                s.nextGround = i < 3 ? stones[i + 1] : nullptr;
                s.effect = &Child("Glow", s);
                s.defaultActive = i == 0;
            });
    }
    // Needs its own pass: stone i targets stone i - 1, which the downward loop had not created
    // yet. It must also come before the first frame, because a stone that starts without a target
    // never lights.
    for (int i = 0; i < 4; ++i) stones[i]->target = i == 0 ? &wayIn : &stones[i - 1]->GetGameObject();
    Frames(1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(stones[i]->IsActivated());
        stones[i]->OnPlayerLanded(*player);
        // Pass 0 removes the plank, pass 1 removes stone 0, and so on, so stone 3 is no one's
        // target and remains.
        EXPECT_FALSE(stones[i]->target->ActiveSelf());
    }
    EXPECT_TRUE(stones[3]->GetGameObject().ActiveSelf()) << "only the last stone is left";

    player->Revive();
    GameplayManagerQv::OnReplay.Raise();
    EXPECT_TRUE(wayIn.ActiveSelf());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(stones[i]->GetGameObject().ActiveSelf());
        EXPECT_EQ(stones[i]->IsActivated(), i == 0);
        // The glow is a child of its stone, so this asks for both the stone to be shown and the
        // glow to be lit; the glow's own flag alone would not prove that it is visible.
        EXPECT_EQ(stones[i]->effect->ActiveInHierarchy(), i == 0);
    }
}

TEST_F(TrapResetTest, StoneWithoutATargetNeverLights) {
    // Even with `defaultActive` set, a stone that has nothing to switch off stays dark.
    auto* stone =
        Add<DisableObjectGroundQv>("Stone", {}, [](DisableObjectGroundQv& s) { s.defaultActive = true; });
    Frames(1);
    EXPECT_FALSE(stone->IsActivated());
}

TEST_F(TrapResetTest, HitEffectSpawnsAtTheTrapOrAtThePlayer) {
    // Keeps the player well away from the trap at (0, 1, 6), so the position of the effect shows
    // which of the two it was spawned at.
    player->GetTransform().SetPosition({2, 0, 0});
    for (bool atPlayer : {false, true}) {
        SCOPED_TRACE(atPlayer ? "at the player" : "at the trap");
        auto* trap = Add<TrapQv>("Saw", {0, 1, 6}, [atPlayer](TrapQv& t) {
            t.effect = engine::Resources::Load<engine::Template>("Prefabs/Traps/Effects/TrapHitFx");
            t.spawnEffectAtPlayer = atPlayer;
        });
        Frames(1);
        // Kills directly, so the test depends on neither contact nor distance.
        trap->KillPlayer(*player, false);
        engine::GameObject* fx = nullptr;
        // `false` leaves out inactive objects, so an effect already back in its pool is not
        // mistaken for the new one.
        for (auto* r : runtime->FindObjectsOfType<KeloExtension::RecyclableObject>(false))
            if (r->GetGameObject().Name() == "TrapHitFx") fx = &r->GetGameObject();
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->GetTransform().Position(), atPlayer ? glm::vec3(2, 0, 0) : glm::vec3(0, 1, 6));
        // Takes this effect out of the active set; otherwise the second pass could find it instead
        // of its own.
        fx->GetComponent<KeloExtension::RecyclableObject>()->Recycle();
        // Gives the second pass a living player to kill.
        player->Revive();
    }
}

// What a fired trap does on a revive in place and on a replay (which revives the player at the
// checkpoint, then raises the replay notification). `fire` builds the trap, lets it kill an
// unshielded player and returns a probe of the trap's state; an animator probe reports (and
// clears) the triggers set since it was last read.
struct ResetCase {
    std::string name;
    // The probe outlives the call to `fire`, so it captures pointers by value and never a
    // reference to a local.
    std::function<std::function<std::string()>(TrapTest&, PlayerQv&)> fire;
    // The readings in the order they are taken. As an animator probe empties on each read,
    // "FinishAttack" twice means the trigger was set again after the replay, not left over from
    // the revive.
    std::string fired, afterRevive, afterReplay;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<ResetCase> ResetCases() {
    return {
        {"AnimTrapGoesBackOnEveryRevive",
         [](TrapTest& t, PlayerQv& p) {
             auto* trap = t.Add<AnimTrap>(
                 "Snapper", {}, [](AnimTrap& a) { a.animator = TrapTest::TriggerProbe(a.GetGameObject()); });
             t.Frames(1);
             trap->OnPlayerEnter(p);
             return std::function<std::string()>([trap] { return TrapTest::Fired(*trap->animator); });
         },
         "Attack", "FinishAttack", "FinishAttack"},
        {"MovingAnimTrapMovesOnAndKeepsItsPose",
         [](TrapTest& t, PlayerQv& p) {
             MoveObjectQv* mover = t.PathMover("Cart");
             auto* trap = t.Add<MovingAnimTrapQv>(
                 "Saw", {},
                 [mover](MovingAnimTrapQv& a) {
                     a.animator = TrapTest::TriggerProbe(a.GetGameObject());
                     a.moveObject = engine::Ref<MoveObjectQv>(mover);
                 },
                 &mover->GetTransform());
             t.Frames(1);
             trap->OnPlayerEnter(p);
             // Joins both states in one string: "stopped Attack" after the kill, then plain
             // "moving". The absence of a trigger there shows that, unlike AnimTrap, this trap
             // sends no "FinishAttack".
             return std::function<std::string()>([trap, mover] {
                 std::string fired = TrapTest::Fired(*trap->animator);
                 return std::string(mover->tween.IsPlaying() ? "moving" : "stopped") +
                        (fired.empty() ? "" : " " + fired);
             });
         },
         "stopped Attack", "moving", "moving"},
        {"TrapCharacterPosesAgain",
         [](TrapTest& t, PlayerQv& p) {
             engine::Animator* probe = nullptr;
             auto* grabber = t.Add<TrapCharacterQv>("Grabber", {}, [&](TrapCharacterQv& g) {
                 engine::GameObject& body = t.Child("Body", g);
                 probe = TrapTest::TriggerProbe(body);
                 g.animator = body.AddComponent<TrapCharacterAnimatorQv>();
             });
             t.Frames(1);
             // Also empties the probe, so the first reading of the test body holds "Attack" alone.
             EXPECT_EQ(TrapTest::Fired(*probe), "Pose") << "posed at scene start";
             grabber->OnPlayerEnter(p);
             // The grab decides after 0.5 s; 0.6 s makes sure the player is dead before the test
             // revives them.
             t.Seconds(0.6);
             return std::function<std::string()>([probe] { return TrapTest::Fired(*probe); });
         },
         "Attack", "Pose", "Pose"},
        {"HiddenTrapNeverHidesAgain",
         [](TrapTest& t, PlayerQv& p) {
             auto* trap = t.Add<HiddenTrapQv>("Hidden", {}, [&t](HiddenTrapQv& h) {
                 h.isActive = true;
                 h.effect = &t.Child("Blades", h);
             });
             t.Frames(1);
             trap->OnPlayerEnter(p);
             return std::function<std::string()>(
                 [trap] { return trap->effect->ActiveSelf() ? "shown" : "hidden"; });
         },
         "shown", "shown", "shown"},
        {"BearTrapKeepsItsOwnTimer",
         [](TrapTest& t, PlayerQv& p) {
             auto* trap = t.Add<BearTrapQv>("BearTrap");
             trap->OnPlayerLanded(p);
             // The test body runs no frames after `fire`, so the timer cannot end between
             // readings. The row catches a revive or replay that would open the trap at once.
             return std::function<std::string()>([trap] { return trap->IsClosing() ? "closing" : "open"; });
         },
         "closing", "closing", "closing"},
        {"CollapsedFloorComesBackOnlyOnReplay",
         [](TrapTest& t, PlayerQv& p) {
             auto* ground = t.Add<CollapseGroundQv>("Collapse", {}, [&t](CollapseGroundQv& g) {
                 // With the timed return switched off, only the replay can bring the slab back.
                 g.autoRespawn = false;
                 auto* slab = t.Child("Slab", g).AddComponent<ActiveTogglerQv>();
                 slab->activeOnOpen = true;
                 g.toggler = slab;
             });
             t.Frames(1);
             ground->OnPlayerEnter(p);
             p.Die(true, false);  // it drops the player; the fall kills
             return std::function<std::string()>(
                 [ground] { return ground->toggler->GetGameObject().ActiveSelf() ? "intact" : "collapsed"; });
         },
         "collapsed", "collapsed", "intact"},
    };
}

class TrapRevivalTest : public TrapResetTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(TrapRevivalTest, ReviveAndReplayResetAsEachTrapSays) {
    const ResetCase& c = GetParam();
    std::function<std::string()> state = c.fire(*this, *player);
    // This first read matters even when it passes: it clears the animator probes, so the next one
    // holds only what the revive caused.
    EXPECT_EQ(state(), c.fired);
    player->Revive();
    EXPECT_EQ(state(), c.afterRevive) << "after a revive in place";
    // A replay follows a new death, here one the trap did not cause. Revive comes before Raise
    // because the notification goes out with the player already alive.
    player->Die(true, false);
    player->Revive();
    GameplayManagerQv::OnReplay.Raise();
    EXPECT_EQ(state(), c.afterReplay) << "after a replay";
}

INSTANTIATE_TEST_SUITE_P(Traps, TrapRevivalTest, ::testing::ValuesIn(ResetCases()),
                         [](const auto& info) { return info.param.name; });

// The grab's verdict once the shield question is answered. `take`: the player takes the shield.
struct ShieldOffer {
    // What the hook reports back: true means the player has had their offer, so a death that
    // follows is final.
    bool shown;
    // Has an effect only together with `shown`.
    bool take;
    bool dies;
    // Compared only when the player dies.
    bool revivable;
};

// The suite has no name generator, so its tests are merely numbered; "none", "shown" or
// "shown+taken" tells which case failed.
void PrintTo(const ShieldOffer& c, std::ostream* os) {
    *os << (c.shown ? "shown" : "none") << (c.take ? "+taken" : "");
}

class TrapCharacterShieldTest : public trap_test::TrapTest,
                                public ::testing::WithParamInterface<ShieldOffer> {
public:
    void TearDown() override {
        // The hook is static and its closure points at this fixture's player. Left in place, it
        // would carry over into later tests and be called with a dead pointer.
        TrapCharacterQv::CheckShowShield = nullptr;
        TrapTest::TearDown();
    }
};

TEST_P(TrapCharacterShieldTest, ShownOfferReplacesTheReviveOffer) {
    const ShieldOffer c = GetParam();
    PlayerQv* p = player;
    // Stands in for the offer screen and answers at once. Copies of the case and the pointer are
    // captured because the grab calls the hook after this statement is done.
    TrapCharacterQv::CheckShowShield = [c, p](std::function<void(bool)> finish) {
        // The shield must be on before `finish` runs, since the verdict is reached from there.
        if (c.shown && c.take) p->ToggleShield(true);
        finish(c.shown);
    };
    auto* grabber = Add<TrapCharacterQv>("Grabber");
    Frames(1);
    p->IsActivated = true;
    grabber->OnPlayerEnter(*p);
    EXPECT_FALSE(p->IsActivated) << "seized: no control during the grab";
    grabber->OnPlayerEnter(*p);  // still inside: one grab at a time
    // 0.4 s is just short of the 0.5 s catch time. The next wait brings the total to 3.1 s, past
    // both the verdict and the 2 s screen delay.
    Seconds(0.4);
    EXPECT_TRUE(p->IsAlive) << "the verdict waits timeCatch";
    Seconds(2.7);
    EXPECT_EQ(!p->IsAlive, c.dies);
    // One death at most, although the player entered twice.
    EXPECT_EQ(CountEvents("player_die"), c.dies ? 1 : 0);
    EXPECT_TRUE(p->IsActivated) << "control handed back either way";
    if (c.dies) {
        EXPECT_EQ(ReviveOffered(), c.revivable);
    }
}

// With no offer the death is revivable, a refused offer makes it final, and a taken one saves the
// player.
INSTANTIATE_TEST_SUITE_P(Offers, TrapCharacterShieldTest,
                         ::testing::Values(ShieldOffer{false, false, true, true},
                                           ShieldOffer{true, false, true, false},
                                           ShieldOffer{true, true, false, false}));

}  // namespace
