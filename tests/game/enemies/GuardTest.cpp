// The guard's decisions on the fixed-step clock: the patrol ring, the grace before a chase, what
// it takes to be spotted, the catch with and without a shield answer, the catch that never gets
// its hit from the animation, what a replay resets; the face-view scene and the ready area that
// wake an unready guard.
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "game/boosters/BoosterManagerQv.h"
#include "game/enemies/BlockPopupAreaQv.h"
#include "game/enemies/BotReadyArea.h"
#include "game/enemies/GuardStates.h"
#include "game/enemies/PoliceBotQv.h"
#include "game/enemies/ViewBotFaceTriggerQv.h"
#include "game/player/camera/CameraViewGroupQv.h"
#include "game/player/camera/CameraViewPointQv.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterModelQv.h"

namespace {

// Time moves only through Step and Seconds, 60 steps to the second, and Enter and Exit stand in
// for the player crossing the guard's trigger area. Waits are chosen just short of and just past
// the guard's own times.
class GuardTest : public enemy_test::EnemyTest {
protected:
    // A guard on platform A walking a ring of two points, catching within 1.2 m.
    PoliceBotQv& Guard(const std::function<void(PoliceBotQv&)>& configure = {}) {
        // The guard starts on P0, over 5 m from the player at z 2 and well outside its 1.2 m
        // reach, so it has to run before it can catch.
        engine::Transform& p0 = Point("P0", {-2, 0, 7});
        engine::Transform& p1 = Point("P1", {2, 0, 7});
        return Bot<PoliceBotQv>("Guard", {-2, 0, 7}, [&](PoliceBotQv& g) {
            g.GuardPoints = {engine::Ref<engine::Transform>(&p0), engine::Ref<engine::Transform>(&p1)};
            // The grace before a chase; the tests' waits of 0.6, 0.9 and 2 s are measured against
            // this 1 s.
            g.TimeToCatch = 1;
            g.TimeChangeGuardPoint = 0.5f;
            g.chaseSpeed = 4;
            g.patrolSpeed = 3;
            // Runs last, so a test can override the values above, and still before the guard
            // wakes.
            if (configure) configure(g);
        });
    }
    static bool Chasing(PoliceBotQv& g) { return g.stateMachine->IsIn<ChaseStateQv>(); }
};

TEST_F(GuardTest, PatrolsItsRingDwellingAtEachPoint) {
    PoliceBotQv& guard = Guard();
    GuardStateQv& patrol = guard.stateMachine->GetState<GuardStateQv>();
    ASSERT_TRUE(guard.stateMachine->IsIn<GuardStateQv>());
    std::vector<int> visits;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        // A dwell of 0.5 s spans many frames, so a point is noted only when its index differs from
        // the last one noted.
        if (patrol.isReachGuardPoint && (visits.empty() || visits.back() != guard.guardIndex))
            visits.push_back(guard.guardIndex);
    }
    // A 4 m leg at 3 m/s takes about 1.3 s and the dwell 0.5 s, so 12 s has room for about six
    // visits; four leave a margin for speeding up and turning.
    ASSERT_GE(visits.size(), 4u);
    for (size_t i = 1; i < visits.size(); ++i) EXPECT_NE(visits[i], visits[i - 1]) << "round the ring";
}

TEST_F(GuardTest, ChasesOnlyAfterTheGraceTimeAndOnlyAPlayerItCanReach) {
    PoliceBotQv& guard = Guard();
    Enter();
    Seconds(0.6f);
    Exit();
    // Twice the grace: a count that ran on after the exit would have started a chase by now.
    Seconds(2);
    EXPECT_FALSE(Chasing(guard)) << "in and out within the grace: never chased";
    Enter();
    // The grace starts from zero again: had the earlier 0.6 s been kept, 0.6 + 0.9 would already
    // exceed 1 s. The next 0.3 s brings this visit to 1.2 s and the chase begins.
    Seconds(0.9f);
    EXPECT_FALSE(Chasing(guard));
    Seconds(0.3f);
    EXPECT_TRUE(Chasing(guard));
    // Off the mesh (high above it, beyond the sample distance) the player cannot be reached.
    PlacePlayer({0, 12, 2});
    Step(2);
    EXPECT_FALSE(guard.canMoveToPlayer);
    EXPECT_FALSE(Chasing(guard)) << "back on patrol";
    PlacePlayer({0, 0, 2});
    Step(2);
    // The player never left the area, so the chase resumes within two steps, with no new Enter and
    // no second grace.
    EXPECT_TRUE(Chasing(guard));
    player->IsInvincible = true;  // a shielded player is left alone
    Step(2);
    EXPECT_FALSE(Chasing(guard));
}

TEST_F(GuardTest, TheCatchKillsWithTheReviveOffer) {
    PoliceBotQv& guard = Guard();
    Enter();
    ASSERT_TRUE(RunUntil([&] { return !player->IsAlive; }, 60 * 8)) << "caught";
    EXPECT_TRUE(Chasing(guard));
    EXPECT_FALSE(guard.ShowShield());
    // Just past the 2 s delay between the death and its screen.
    Seconds(2.2f);
    EXPECT_TRUE(ReviveOffered());
}

TEST_F(GuardTest, AShownShieldOfferTakesTheRevivesPlace) {
    // Answers at once that a shield offer was shown. The hook is static, so the fixture's TearDown
    // clears it for the tests that follow.
    TrapCharacterQv::CheckShowShield = [](std::function<void(bool)> answer) { answer(true); };
    PoliceBotQv& guard = Guard();
    Enter();
    ASSERT_TRUE(RunUntil([&] { return !player->IsAlive; }, 60 * 8)) << "caught";
    EXPECT_TRUE(guard.ShowShield());
    Seconds(2.2f);
    EXPECT_FALSE(ReviveOffered());
}

TEST_F(GuardTest, ACatchWhoseAnimationRaisesNoHitLandsAfterItsTimeOut) {
    PoliceBotQv& guard = Guard([](PoliceBotQv& g) {
        g.attackTimeout = 1.5f;
        // Placed under the guard before it wakes, so that the guard has a model to attack with.
        engine::Resources::Instantiate("Characters/Models/SkinRunner", &g.GetTransform());
    });
    // A model whose animator is still busy with another action: the attack is ignored and no
    // animation event will ever come.
    ASSERT_NE(guard.Model(), nullptr);
    CharacterAnimatorQv* animator = guard.Model()->Animator();
    animator->IsDoingAction = true;
    // Called directly, without a chase. The player is frozen at once but stays alive until the hit
    // lands.
    guard.Attack(*player, nullptr);
    EXPECT_TRUE(player->IsAlive);
    EXPECT_FALSE(player->IsActivated);
    // 1.4 s and then 0.2 s more put the checks on either side of the 1.5 s time-out.
    Seconds(1.4f);
    EXPECT_TRUE(guard.isAttacking);
    Seconds(0.2f);
    EXPECT_FALSE(player->IsAlive) << "the hit landed by the time-out";
    EXPECT_FALSE(guard.isAttacking);
}

TEST_F(GuardTest, AReplayPutsItBackAtItsPostAsReadyAsItStarts) {
    PoliceBotQv& guard = Guard([](PoliceBotQv& g) { g.defaultReady = false; });
    EXPECT_FALSE(guard.isReady);
    Enter();
    Seconds(2);
    EXPECT_FALSE(Chasing(guard)) << "unready: the player is ignored";
    // The player has stood in the area for 2 s, longer than the grace, so being readied is all
    // that was missing and the chase starts within two steps.
    guard.Ready();
    Step(2);
    EXPECT_TRUE(Chasing(guard));
    // Half a second at 4 m/s takes the guard up to 2 m towards the player, so being near its first
    // point afterwards means the replay moved it.
    Seconds(0.5f);
    GameplayManagerQv::OnReplay.Raise();
    Step(1);
    EXPECT_FALSE(guard.isReady);
    EXPECT_LT(glm::distance(guard.GetTransform().Position(), guard.GuardPoints[0]->Position()), 0.5f);
}

TEST_F(GuardTest, WithoutGuardPointsItStandsAndWithOneItKeepsReturningToIt) {
    PoliceBotQv& none = Bot<PoliceBotQv>("NoPoints", {1, 0, 8});
    engine::Transform& only = Point("Only", {-2, 0, 4});
    PoliceBotQv& single = Bot<PoliceBotQv>("OnePoint", {2, 0, 4}, [&](PoliceBotQv& g) {
        g.GuardPoints = {engine::Ref<engine::Transform>(&only)};
        g.TimeChangeGuardPoint = 0.5f;
    });
    GuardStateQv& patrol = single.stateMachine->GetState<GuardStateQv>();
    int arrivals = 0;
    bool was = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Step();
        // With a single point the index cannot tell visits apart, so arrivals are counted where
        // the flag turns from false to true; it has to drop after each dwell to count again.
        if (patrol.isReachGuardPoint && !was) ++arrivals;
        was = patrol.isReachGuardPoint;
    }
    EXPECT_GE(arrivals, 3) << "re-arrives after each dwell";
    EXPECT_EQ(none.GetNextGuardPoint(), nullptr);
    EXPECT_LT(glm::distance(none.GetTransform().Position(), glm::vec3(1, 0, 8)), 0.5f);
}

TEST_F(GuardTest, TheFaceViewSceneWakesAnUnreadyGuardOncePerReplay) {
    PoliceBotQv& guard = Guard([](PoliceBotQv& g) { g.defaultReady = false; });
    engine::GameObject& scene = engine::GameObject::Create("FaceView");
    auto* point = engine::GameObject::Create("Face", &scene.GetTransform()).AddComponent<CameraViewPointQv>();
    // A 1 s view without smoothing: the guard must still be unready at 0.5 s and ready at 1.2 s.
    point->viewTime = 1;
    point->smooth = false;
    auto* group = scene.AddComponent<CameraViewGroupQv>();
    group->viewPoints = {engine::Ref<CameraViewPointQv>(point)};
    engine::GameObject& go = engine::GameObject::Create("FaceTrigger");
    go.SetActive(false);
    auto* trigger = go.AddComponent<ViewBotFaceTriggerQv>();
    trigger->viewGroup = group;
    trigger->bot = &guard;
    go.SetActive(true);
    Step(2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        trigger->OnPlayerEnter(*player);
        Seconds(0.5f);
        EXPECT_FALSE(guard.isReady) << "still watching its face";
        Seconds(0.7f);
        EXPECT_TRUE(guard.isReady);
        // Cleared by hand so that a second scene would show by readying the guard again; the 1.5 s
        // wait outlasts the scene.
        guard.isReady = false;
        trigger->OnPlayerEnter(*player);  // a second walk-in plays nothing
        Seconds(1.5f);
        EXPECT_FALSE(guard.isReady);
        // Arms the trigger again, so the second round must go exactly like the first.
        GameplayManagerQv::OnReplay.Raise();
        Step(1);
    }
}

TEST_F(GuardTest, TheReadyAreaReadiesItsGuardForItsTimeAndHidesMeanwhile) {
    PoliceBotQv& guard = Guard([](PoliceBotQv& g) { g.defaultReady = false; });
    engine::GameObject& go = engine::GameObject::Create("Alarm");
    go.SetActive(false);
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    auto* ready = go.AddComponent<BotReadyArea>();
    ready->policeBot = &guard;
    ready->timeChase = 3;
    go.SetActive(true);
    Step(2);
    ready->OnPlayerEnter(*player);
    EXPECT_TRUE(guard.isReady);
    EXPECT_FALSE(box->Enabled()) << "hidden: its collider is off";
    Seconds(2);
    // Cleared by hand so that a second entry that still worked would be seen setting it.
    guard.isReady = false;
    ready->OnPlayerEnter(*player);  // hidden: a second entry does nothing
    EXPECT_FALSE(guard.isReady);
    guard.isReady = true;
    // 3.2 s after the first entry, past its 3 s. Had the entry at 2 s restarted the time, the
    // guard would stay ready until 5 s.
    Seconds(1.2f);
    EXPECT_FALSE(guard.isReady) << "unready again timeChase after the first entry";
    EXPECT_TRUE(box->Enabled());
    ready->OnPlayerEnter(*player);
    // Raised right after a new entry, with its 3 s hardly begun, so only the revive can have ended
    // the alarm.
    PlayerQv::OnRevive.Raise();
    EXPECT_FALSE(guard.isReady) << "a revive returns it to idle at once";
    EXPECT_TRUE(ready->IsZoneShown());
}

// The offer-blocking zones of a guarded yard: each counts once while the player is inside, and a
// count reset by a world load (or a zone switched off with the player inside) never goes below 0.
TEST_F(GuardTest, AYardBlocksTheOffersOnlyWhileThePlayerIsInside) {
    auto* boosters = engine::GameObject::Create("Boosters").AddComponent<BoosterManagerQv>();
    auto* yard = engine::GameObject::Create("Yard").AddComponent<BlockPopupAreaQv>();
    auto* gate = engine::GameObject::Create("Gate").AddComponent<BlockPopupAreaQv>();
    Step();
    yard->OnPlayerEnter(*player);
    yard->OnPlayerEnter(*player);
    gate->OnPlayerEnter(*player);
    // Three entries but two zones: the yard's repeated entry adds nothing.
    EXPECT_EQ(boosters->BlockCount(), 2);
    yard->OnPlayerExit(*player);
    yard->OnPlayerExit(*player);
    // The yard's second exit takes nothing more; otherwise it would use up the gate's count and
    // leave 0.
    EXPECT_EQ(boosters->BlockCount(), 1);
    boosters->SetBlockCount(0);  // a new world loaded with the player in the gate
    // The gate still believes the player is inside, so its exit would take the count from 0 to -1
    // without a floor.
    gate->OnPlayerExit(*player);
    EXPECT_EQ(boosters->BlockCount(), 0);
    yard->OnPlayerEnter(*player);
    // No exit is reported here; switching the zone off has to return the count by itself.
    yard->GetGameObject().SetActive(false);
    EXPECT_EQ(boosters->BlockCount(), 0) << "a zone switched off gives its count back";
}

}  // namespace
