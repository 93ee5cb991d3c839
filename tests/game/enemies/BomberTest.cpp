// The bomber: it waits with its warning sign, runs at the player who walks into its area, and
// explodes: killing (with the revive offer) when it reaches them, harmlessly when its patience
// runs out or the player is shielded; a replay in the middle of a chase puts it back at its post,
// and after a kill it stays harmless until it has once exploded by patience.
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "game/enemies/BomberBotQv.h"
#include "game/enemies/BomberStates.h"

namespace {

class BomberTest : public enemy_test::EnemyTest {
protected:
    // A bomber posted on platform A 6 m from the player, patience 3 s.
    BomberBotQv& Bomber() {
        engine::Transform& post = Point("Post", {0, 0, 8});
        sign = &engine::GameObject::Create("Warning");
        return Bot<BomberBotQv>("Bomber", {0, 0, 8}, [&](BomberBotQv& b) {
            b.waitPoint = &post;
            b.Warning = sign;
            b.TimeExplode = 3;
            sign->GetTransform().SetParent(&b.GetTransform(), false);
        });
    }
    static bool Exploded(BomberBotQv& b) { return !b.GetGameObject().ActiveSelf(); }
    static bool Chasing(BomberBotQv& b) { return b.stateMachine->IsIn<BomberChaseStateQv>(); }

    engine::GameObject* sign = nullptr;
};

TEST_F(BomberTest, WaitsWithItsSignThenReachesThePlayerAndKills) {
    BomberBotQv& bomber = Bomber();
    EXPECT_TRUE(sign->ActiveSelf());
    Enter();
    Step(2);
    EXPECT_TRUE(Chasing(bomber));
    EXPECT_FALSE(sign->ActiveSelf()) << "the sign goes when it runs";
    ASSERT_TRUE(RunUntil([&] { return Exploded(bomber); }, 60 * 3));
    EXPECT_FALSE(player->IsAlive);
    EXPECT_TRUE(bomber.isKilled);
    Seconds(2.2f);
    EXPECT_TRUE(ReviveOffered()) << "a bomber's kill offers the revive";
}

TEST_F(BomberTest, OutOfReachItsPatienceRunsOutHarmlessly) {
    BomberBotQv& bomber = Bomber();
    PlacePlayer({0, 0.5f, 18});  // platform B: no way over the gap for the bomber
    Enter();
    Step(1);
    Exit();  // it keeps after the player it noticed
    Seconds(2.5f);
    EXPECT_TRUE(Chasing(bomber));
    ASSERT_TRUE(RunUntil([&] { return Exploded(bomber); }, 60));
    EXPECT_TRUE(player->IsAlive);
    EXPECT_FALSE(bomber.isKilled);
}

TEST_F(BomberTest, AShieldedPlayerMakesAChasingBomberExplodeHarmlessly) {
    BomberBotQv& bomber = Bomber();
    PlacePlayer({0, 0.5f, 18});
    Enter();
    Step(2);
    ASSERT_TRUE(Chasing(bomber));
    player->IsInvincible = true;
    Step(2);
    EXPECT_TRUE(Exploded(bomber));
    EXPECT_TRUE(player->IsAlive);
}

TEST_F(BomberTest, AReplayMidChaseSendsItBackToItsPostWaiting) {
    BomberBotQv& bomber = Bomber();
    PlacePlayer({0, 0.5f, 18});
    Enter();
    Seconds(1);
    ASSERT_TRUE(Chasing(bomber));
    GameplayManagerQv::OnReplay.Raise();
    Step(2);
    EXPECT_TRUE(bomber.stateMachine->IsIn<BomberIdleQv>());
    EXPECT_TRUE(sign->ActiveSelf());
    EXPECT_EQ(bomber.ChasePlayer.Get(), nullptr) << "the area has to tell it again";
    EXPECT_LT(glm::distance(bomber.GetTransform().Position(), glm::vec3(0, 0, 8)), 0.5f);
    Seconds(4);
    EXPECT_FALSE(Exploded(bomber)) << "no chase runs on";
}

TEST_F(BomberTest, AfterAKillItIsHarmlessUntilItHasExplodedByPatience) {
    BomberBotQv& bomber = Bomber();
    Enter();
    ASSERT_TRUE(RunUntil([&] { return Exploded(bomber); }, 60 * 3));
    ASSERT_FALSE(player->IsAlive);
    for (int replay = 0; replay < 2; ++replay) {
        SCOPED_TRACE(replay);
        if (!player->IsAlive) {
            Seconds(2.2f);  // the revive offer, which pauses the game while it is open
            ASSERT_TRUE(RefuseReviveAndReplay());
        }
        PlacePlayer({0, 0, 2});
        GameplayManagerQv::OnReplay.Raise();
        Step(2);
        Enter();
        Step(2);
        ASSERT_TRUE(RunUntil([&] { return Exploded(bomber); }, 60 * 5));
        if (replay == 0) {
            EXPECT_TRUE(player->IsAlive) << "reached the player, but harmless: exploded by patience";
            EXPECT_FALSE(bomber.isKilled);
        } else {
            EXPECT_FALSE(player->IsAlive) << "dangerous again";
            EXPECT_TRUE(bomber.isKilled);
        }
    }
}

}  // namespace
