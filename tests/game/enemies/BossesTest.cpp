// The boss's hit points, fall and saved defeat; the hit-point bar's target; the homing flight the
// rockets share, stepped at a fixed rate.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/ItemDataZ.h"
#include "game/enemies/bosses/BossDataZ.h"
#include "game/enemies/bosses/BossHPBarQv.h"
#include "game/enemies/bosses/BossQv.h"
#include "game/player/rocket/RocketFlight.h"
#include "game/world/TogglerGroupQv.h"
#include "game/world/interact/InteractTestSupport.h"

namespace bosses_test {
namespace {

// Listens to the boss's two static events for the whole test: each hit-point change lands in
// `bar`, each end of an attack in `ends`. Boss() reads `record`, `weapon` and `door` when it is
// called, so a test that wants others sets them first.
class BossTest : public interact_test::InteractTest {
public:
    void SetUp() override {
        InteractTest::SetUp();
        record = game_test::MakeRecord<BossDataZ>("boss_t");
        weapon = game_test::MakeRecord<ItemDataZ>("item_weapon_t");
        weapon->InfinityQuantity = false;
        // A finite stock of two: one use shows as 1, and a wrongly repeated use would show as 0.
        weapon->SetQuantity(2);
        hp_ = BossQv::OnUpdateHP.Subscribe([this](int current, int total) { bar.push_back({current, total}); });
        end_ = BossQv::OnEndAttack.Subscribe([this] { ++ends; });
    }
    void TearDown() override {
        // The handlers capture this fixture and the events are static, so both subscriptions go
        // before the rest is torn down.
        hp_.Reset();
        end_.Reset();
        InteractTest::TearDown();
    }
    BossQv* Boss(int totalHP) {
        engine::GameObject& go = engine::GameObject::Create("Boss");
        // Built inactive so that the hit points, record, weapon and door are in place when the
        // boss wakes; the frame after activation lets it start.
        go.SetActive(false);
        BossQv* b = go.AddComponent<BossQv>();
        b->totalHP = totalHP;
        b->data = record;
        b->requireItem = weapon;
        b->door = engine::Ref<TogglerGroupQv>(door);
        b->AttackPoint = engine::Ref<engine::Transform>(&go.GetTransform());
        go.SetActive(true);
        Frames(1);
        return b;
    }
    static bool Saved(const BossDataZ& r) { return r.IsDefeated(); }

    std::shared_ptr<BossDataZ> record;
    std::shared_ptr<ItemDataZ> weapon;
    TogglerGroupQv* door = nullptr;
    std::vector<std::pair<int, int>> bar;
    int ends = 0;

private:
    engine::Subscription hp_, end_;
};

TEST_F(BossTest, FallsOnTheLastHitOnceSavingTheDefeatAndUsingOneWeapon) {
    // With a total of 1 the loop of harmless hits runs zero times, so the very first hit has to be
    // the fatal one.
    for (int total : {1, 3, 5}) {
        SCOPED_TRACE(total);
        // A new record for each total: the defeat saved in the previous round would make the next
        // boss start already down.
        record = game_test::MakeRecord<BossDataZ>("boss_" + std::to_string(total));
        weapon->SetQuantity(2);
        BossQv* boss = Boss(total);
        // Cleared after the boss has started, so that only what the hits raise is counted.
        bar.clear();
        ends = 0;
        for (int hit = 1; hit < total; ++hit) boss->TakeDamage();
        EXPECT_TRUE(boss->IsAlive);
        EXPECT_FALSE(Saved(*record));
        boss->TakeDamage();
        EXPECT_FALSE(boss->IsAlive);
        EXPECT_TRUE(Saved(*record));
        EXPECT_EQ(weapon->Quantity(), 1);
        EXPECT_EQ(ends, 1);
        // Hits after the fall change nothing.
        boss->TakeDamage();
        boss->Die();
        EXPECT_EQ(weapon->Quantity(), 1);
        EXPECT_EQ(ends, 1);
        // For a total of 3 the bar gets (2,3), (1,3), (0,3). The exact size also proves that the
        // extra TakeDamage and Die raised nothing.
        ASSERT_EQ(bar.size(), static_cast<size_t>(total));
        for (int i = 0; i < total; ++i) EXPECT_EQ(bar[static_cast<size_t>(i)], std::make_pair(total - 1 - i, total));
    }
}

TEST_F(BossTest, ADefeatedBossStartsDownWithItsDoorOpenAndStaysDownAfterAReplay) {
    // Set before Boss() is called, as the boss takes its door there and opens it while starting.
    door = engine::GameObject::Create("Door").AddComponent<TogglerGroupQv>();
    auto* leaf = Toggler("Leaf", 0.1f);
    door->toggles = {engine::Ref<TogglerQv>(leaf)};
    BossQv* first = Boss(3);
    first->TakeDamage();
    // Written straight into the record after one hit of three: this boss never falls itself, so no
    // weapon is used and the stock is still 2 at the end.
    record->SetIsDefeated(true);  // as the last play left it
    // Removed before the record is used again, so that only the second boss is left to answer the
    // replay.
    engine::GameObject::Destroy(&first->GetGameObject());  // the scene starts over
    Frames(1);

    BossQv* again = Boss(3);
    EXPECT_FALSE(again->IsAlive);
    EXPECT_EQ(again->CurrentHP(), 0);
    EXPECT_TRUE(IsOpen(*leaf));
    // Counted from here, so the one end expected below comes from the replay and not from the
    // start.
    ends = 0;
    GameplayManagerQv::OnReplay.Raise();
    Frames(1);
    EXPECT_FALSE(again->IsAlive);
    EXPECT_EQ(again->CurrentHP(), 0);
    EXPECT_EQ(ends, 1);  // the bar closes
    again->TakeDamage();
    again->Die();
    EXPECT_EQ(weapon->Quantity(), 2) << "a second fall would use a second weapon";
}

TEST_F(BossTest, AReplayMidFightRestoresFullHitPoints) {
    BossQv* boss = Boss(3);
    boss->TakeDamage();
    boss->TakeDamage();
    GameplayManagerQv::OnReplay.Raise();
    // Two hits left 1 of 3. No frame runs after the event, so the points must be back by the time
    // Raise returns.
    EXPECT_EQ(boss->CurrentHP(), 3);
    EXPECT_TRUE(boss->IsAlive);
    EXPECT_FALSE(Saved(*record));
}

TEST(BossHPBarTest, TheTargetIsTheShareOfHitPointsLeft) {
    // A bare component without a game object is enough, since UpdateHP only has to work out the
    // target.
    BossHPBarQv bar;
    bar.UpdateHP(2, 3);
    EXPECT_FLOAT_EQ(bar.hp, 2.0f / 3.0f);
    bar.UpdateHP(0, 3);
    EXPECT_FLOAT_EQ(bar.hp, 0);
    bar.UpdateHP(3, 0);  // no hit points at all: empty, not a division by zero
    EXPECT_FLOAT_EQ(bar.hp, 0);
}

// A rocket launched level at a target 12 m ahead and 4 m to the side, stepped at 60 Hz: tunings
// that pass the orbit check reach it; the ones the check refuses circle it.
class RocketFlightTest : public interact_test::InteractTest {};

TEST_F(RocketFlightTest, HomesOntoItsTargetOrIsRefusedAsAnOrbiter) {
    struct Case {
        float speed, turn, range;
        bool accepted;
    };
    // Speed divided by turn is about 1.2 to 1.8 in the accepted cases and 10 in the refused one
    // (20 / 2), which moves far too fast for how slowly it turns.
    for (const Case c : {Case{6, 4, 1.0f, true}, Case{14, 10, 1.0f, true}, Case{22, 12, 1.4f, true},
                         Case{11, 9, 1.0f, true}, Case{20, 2, 0.5f, false}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, turn " << c.turn);
        engine::GameObject& rocket = engine::GameObject::Create("Rocket");
        engine::GameObject& muzzle = engine::GameObject::Create("Muzzle");
        RocketFlight f;
        f.moveSpeed = {c.speed * 0.3f, c.speed, c.speed, 0};
        f.rotationSpeed = {c.turn * 0.3f, c.turn, c.turn, 0};
        f.damageRange = c.range;
        // An empty text means the tuning is accepted; otherwise the text says what is wrong and
        // doubles as the failure message.
        EXPECT_EQ(f.OrbitProblem().empty(), c.accepted) << f.OrbitProblem();
        f.Launch(rocket.GetTransform(), muzzle.GetTransform());
        const glm::vec3 target(4, 0.5f, 12);
        bool hit = false;
        // At most 1200 steps, 20 s of flight. The refused tuning has to fly all of them without a
        // hit, which shows that the check turns away a real orbiter.
        for (int step = 0; step < 60 * 20 && !hit; ++step) {
            f.CheckClimb(rocket.GetTransform());
            // Range is tested before moving, so the rocket stays where it came into range and the
            // loop ends there.
            hit = f.InRange(rocket.GetTransform(), target);
            if (!hit) f.Step(rocket.GetTransform(), target, 1.0f / 60);
        }
        EXPECT_EQ(hit, c.accepted);
        engine::GameObject::Destroy(&rocket);
        engine::GameObject::Destroy(&muzzle);
    }
}

}  // namespace
}  // namespace bosses_test
