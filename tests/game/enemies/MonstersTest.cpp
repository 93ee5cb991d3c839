// The monsters' scripts on the fixed test clock: the hungry monster's meals, growth and door, the
// ice bear and its bowl, the water monster and its zone, the monkey's throw.
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/data/ObstacleDataZ.h"
#include "game/enemies/monsters/BananaMoveQv.h"
#include "game/enemies/monsters/IceBearBowlQv.h"
#include "game/enemies/monsters/IceBearMoveQv.h"
#include "game/enemies/monsters/MonkeyThrowBananaQv.h"
#include "game/enemies/monsters/MonsterQv.h"
#include "game/enemies/monsters/WaterMonsterMoveQv.h"
#include "game/enemies/monsters/WaterMonsterZoneQv.h"
#include "game/util/AnimationEventTrigger.h"
#include "game/world/interact/BreakableObjectQv.h"
#include "game/world/interact/InteractTestSupport.h"

namespace monsters_test {
namespace {

using interact_test::InteractTest;

class MonsterTest : public InteractTest {
public:
    void SetUp() override {
        InteractTest::SetUp();
        obstacle = game_test::MakeRecord<ObstacleDataZ>("monster");
        obstacle->Datas = {Record("A"), Record("B")};
    }
    // The shipped hungry monster's piece at the origin (its door 6 m ahead, the path to it, the
    // resting place to the side); `configure` runs on the monster before it wakes.
    MonsterQv* Monster(std::function<void(MonsterQv&)> configure = {}) {
        engine::GameObject& holder = engine::GameObject::Create("Holder");
        holder.SetActive(false);
        engine::GameObject* piece = engine::Resources::Instantiate("Prefabs/Monsters/HungryMonster", &holder.GetTransform());
        if (!piece) return nullptr;
        MonsterQv* m = piece->GetComponentInChildren<MonsterQv>(true);
        m->data = obstacle;
        if (configure) configure(*m);
        holder.SetActive(true);
        Frames(1);
        return m;
    }
    engine::Animator& MonsterAnimator(MonsterQv& m) { return *m.animator->animator.Get(); }
    int State(MonsterQv& m) { return MonsterAnimator(m).GetInteger("State"); }
    // Stays at the monster (a stay call every frame) for `seconds`.
    void StayAt(MonsterQv& m, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            m.OnPlayerStay(*player);
            Frames(1);
        }
    }
    // Feeds `id` and stays until the meal and its bounce are over.
    void Feed(MonsterQv& m, const std::string& id) {
        Take(id);
        StayAt(m, 1.0);  // the hand-over: the action's hit, then the item's hop
        ASSERT_TRUE(m.isEating) << id << " was not eaten";
        EXPECT_FALSE(m.Interactable()) << "no hand-over during a meal";
        Seconds(m.timeEat + 0.35);
        EXPECT_FALSE(m.isEating);
    }
    bool DoorStands(MonsterQv& m) { return m.door->GetGameObject().ActiveSelf(); }

    std::shared_ptr<ObstacleDataZ> obstacle;
};

// Two meals, each with its growth bounce and the hungry look again; the last one fills it: the
// cheer, the walk to the door, the door smashed at the blow, the walk to rest. The whole script,
// and with the animation's "Hit" missing the door still breaks before the monster walks off.
TEST_F(MonsterTest, FedToTheFullItSmashesTheDoorAndRests) {
    for (bool hitEvent : {true, false}) {
        SCOPED_TRACE(hitEvent ? "with the Hit event" : "without the Hit event");
        obstacle->ResetData();
        MonsterQv* m = Monster();
        ASSERT_TRUE(m);
        if (!hitEvent) m->animator->trigger->ClearEvents();
        EXPECT_EQ(State(*m), static_cast<int>(MonsterAnimationState::Hungry));
        EXPECT_FLOAT_EQ(m->graphic->LocalScale().x, 1);

        Feed(*m, "A");
        EXPECT_EQ(State(*m), static_cast<int>(MonsterAnimationState::Hungry));
        EXPECT_NEAR(m->graphic->LocalScale().x, 1 + m->sizeBoost, 1e-4);
        EXPECT_TRUE(DoorStands(*m));

        Feed(*m, "B");
        EXPECT_NEAR(m->graphic->LocalScale().x, 1 + 2 * m->sizeBoost, 1e-4);
        EXPECT_FALSE(m->iconParent->GetGameObject().ActiveSelf());
        Seconds(m->timeComplete + 0.05);
        EXPECT_EQ(State(*m), static_cast<int>(MonsterAnimationState::Move));

        const glm::vec3 doorEnd = m->paths.back()->Position();
        const glm::vec3 rest = m->lastPoint->Position();
        int arrived = -1, broke = -1, walkedOff = -1;
        for (int frame = 0; frame < 8 * 60 && walkedOff < 0; ++frame) {
            Frames(1);
            const glm::vec3 at = m->GetTransform().Position();
            if (arrived < 0 && glm::distance2(at, doorEnd) < 1e-4f) arrived = frame;
            if (broke < 0 && !DoorStands(*m)) broke = frame;
            if (arrived >= 0 && glm::distance(at, doorEnd) > 0.05f) walkedOff = frame;
            if (walkedOff >= 0) {
                EXPECT_FALSE(DoorStands(*m)) << "walked off with the door standing";
            }
        }
        ASSERT_GE(arrived, 0) << "never reached the door";
        ASSERT_GE(broke, 0) << "the door never broke";
        // With the event the blow lands mid-attack; without it, as the attack ends.
        const int attackFrames = static_cast<int>(MonsterAnimatorQv::AttackTime * 60);
        if (hitEvent) {
            EXPECT_LT(broke - arrived, attackFrames - 10);
        } else {
            EXPECT_GE(broke - arrived, attackFrames - 2);
        }
        Seconds(4);
        EXPECT_LT(glm::distance(m->GetTransform().Position(), rest), 1e-3f);
        EXPECT_EQ(State(*m), static_cast<int>(MonsterAnimationState::Idle));
        EXPECT_GT(std::abs(glm::dot(m->GetTransform().Rotation(), m->lastPoint->Rotation())), 0.999f);
        engine::GameObject::Destroy(&m->GetTransform().Root().GetGameObject());
        Frames(1);
    }
}

// A scene start after the last meal: resting at lastPoint, the door gone, silently.
TEST_F(MonsterTest, FedInAnEarlierPlayItStartsRestingWithTheDoorGone) {
    obstacle->Consume("A");
    obstacle->Consume("B");
    TakePlayed();
    MonsterQv* m = Monster();
    ASSERT_TRUE(m);
    Frames(2);
    EXPECT_LT(glm::distance(m->GetTransform().Position(), m->lastPoint->Position()), 1e-4f);
    EXPECT_FALSE(DoorStands(*m));
    EXPECT_EQ(State(*m), static_cast<int>(MonsterAnimationState::Idle));
    EXPECT_NEAR(m->graphic->LocalScale().x, 1 + 2 * m->sizeBoost, 1e-4);
    EXPECT_TRUE(TakePlayed().empty()) << "no sound at a restored start";
}

// A path of fewer than two points is an authoring error; the monster still walks to what there
// is (or attacks where it stands) and breaks the door, reading nothing past the list.
TEST_F(MonsterTest, AShortPathIsReportedAndStillEndsAtTheDoor) {
    for (size_t points : {size_t(1), size_t(0)}) {
        SCOPED_TRACE(points);
        obstacle->ResetData();
        obstacle->Datas = {Record("A")};
        engine::LogCapture capture;
        MonsterQv* m = Monster([points](MonsterQv& mq) { mq.paths.resize(points); });
        ASSERT_TRUE(m);
        EXPECT_TRUE(capture.Contains("paths needs at least 2 points"));
        const glm::vec3 start = m->GetTransform().Position();
        Feed(*m, "A");
        Seconds(m->timeComplete + 4);
        EXPECT_FALSE(DoorStands(*m));
        if (points == 1) {
            EXPECT_LT(glm::distance(start, m->GetTransform().Position()), 10.0f);
        }
        EXPECT_EQ(State(*m), static_cast<int>(MonsterAnimationState::Idle));
        engine::GameObject::Destroy(&m->GetTransform().Root().GetGameObject());
        Frames(1);
    }
}

// The ice bear waits behind its block until the bowl is filled, then walks to it and frees the
// way; a bowl filled in an earlier play sends it at scene start. An eating point off the bear's
// level is reported and, as the design has it, never reached.
class IceBearTest : public InteractTest {
public:
    IceBearBowlQv* Bowl(glm::vec3 eatingPoint, const std::shared_ptr<ObstacleDataZ>& data) {
        engine::GameObject& point = engine::GameObject::Create("EatingPoint");
        point.GetTransform().SetPosition(eatingPoint);
        engine::GameObject& bearObject = engine::GameObject::Create("Bear");
        bearObject.SetActive(false);
        bearObject.GetTransform().SetPosition({5, 0, 5});
        blockCollider = bearObject.AddComponent<engine::BoxCollider>();
        bear = bearObject.AddComponent<IceBearMoveQv>();
        bear->eatingPoint = engine::Ref<engine::Transform>(&point.GetTransform());
        bear->block = engine::Ref<engine::Collider>(blockCollider);
        bearObject.SetActive(true);
        engine::GameObject& bowlObject = engine::GameObject::Create("Bowl");
        bowlObject.SetActive(false);
        auto* bowl = bowlObject.AddComponent<IceBearBowlQv>();
        bowl->data = data;
        bowl->bear = engine::Ref<IceBearMoveQv>(bear);
        bowlObject.SetActive(true);
        Frames(1);
        return bowl;
    }
    IceBearMoveQv* bear = nullptr;
    engine::BoxCollider* blockCollider = nullptr;
};

TEST_F(IceBearTest, TheBearWalksToItsFilledBowlAndFreesTheWay) {
    auto data = game_test::MakeRecord<ObstacleDataZ>("bowl");
    data->Datas = {Record("A")};
    IceBearBowlQv* bowl = Bowl({5, 0, 1}, data);
    Seconds(1);
    EXPECT_FALSE(bear->IsWalking());
    EXPECT_TRUE(blockCollider->Enabled());
    Take("A");
    for (int i = 0; i < 60; ++i) {
        bowl->OnPlayerStay(*player);
        Frames(1);
    }
    EXPECT_TRUE(bear->IsWalking());
    Seconds(4 / bear->moveSpeed + 0.2);
    EXPECT_FALSE(bear->IsWalking());
    EXPECT_LT(glm::distance(bear->GetTransform().Position(), glm::vec3(5, 0, 1)), IceBearMoveQv::ArriveDistance);
    EXPECT_FALSE(blockCollider->Enabled());
    engine::GameObject::Destroy(&bowl->GetGameObject());
    engine::GameObject::Destroy(&bear->GetGameObject());
    Frames(1);

    Bowl({5, 0, 1}, data);  // the next scene start: already filled
    EXPECT_TRUE(bear->IsWalking());
    Seconds(2.5);
    EXPECT_FALSE(blockCollider->Enabled());
}

TEST_F(IceBearTest, AnEatingPointOffTheLevelIsReportedAndNeverReached) {
    auto data = game_test::MakeRecord<ObstacleDataZ>("bowl");  // nothing needed: filled at once
    engine::LogCapture capture;
    Bowl({5, 0.3f, 1}, data);
    EXPECT_TRUE(capture.Contains("off the bear's level"));
    Seconds(6);
    EXPECT_TRUE(bear->IsWalking()) << "walks on the spot for ever";
    EXPECT_LT(glm::distance(glm::vec2(bear->GetTransform().Position().x, bear->GetTransform().Position().z),
                            glm::vec2(5, 1)),
              0.05f);
    EXPECT_TRUE(blockCollider->Enabled());
}

// The water monster swims at the player at chaseSpeed while its zone holds the player, holds
// still while the player is shielded or dead, swims home at returnSpeed without overshooting
// once the player leaves, and is home at once on a revive.
TEST_F(InteractTest, TheWaterMonsterChasesInsideItsZoneAndGoesHome) {
    engine::GameObject& zoneObject = engine::GameObject::Create("Zone");
    zoneObject.SetActive(false);
    zoneObject.SetLayer(2);
    auto* volume = zoneObject.AddComponent<engine::BoxCollider>();
    volume->SetSize({6, 4, 6});
    volume->SetTrigger(true);
    auto* zone = zoneObject.AddComponent<WaterMonsterZoneQv>();
    engine::GameObject& monsterObject = engine::GameObject::Create("WaterMonster");
    monsterObject.GetTransform().SetPosition({0, 0.5f, 12});
    auto* monster = monsterObject.AddComponent<WaterMonsterMoveQv>();
    zone->monsterMove = engine::Ref<WaterMonsterMoveQv>(monster);
    zoneObject.SetActive(true);
    Frames(10);
    EXPECT_TRUE(monster->canChase) << "the player stands inside the zone";
    const glm::vec3 home = monster->initialPosition;

    auto distance = [&] { return glm::distance(monster->GetTransform().Position(), player->GetTransform().Position()); };
    float before = distance();
    Seconds(1);
    EXPECT_NEAR(before - distance(), monster->chaseSpeed, 0.2f);
    EXPECT_GT(glm::dot(monster->GetTransform().Forward(),
                       glm::normalize(player->GetTransform().Position() - monster->GetTransform().Position())),
              0.99f);
    player->ToggleShield(true);
    glm::vec3 held = monster->GetTransform().Position();
    Seconds(0.5);
    EXPECT_LT(glm::distance(held, monster->GetTransform().Position()), 1e-4f) << "still while shielded";
    player->ToggleShield(false);

    Place({0, 0.05f, -10});  // out of the zone: a teleport leaves the zone too
    Frames(1);
    EXPECT_FALSE(monster->canChase);
    const float away = glm::distance(monster->GetTransform().Position(), home);
    Seconds(1);
    EXPECT_NEAR(away - glm::distance(monster->GetTransform().Position(), home), monster->returnSpeed, 0.2f);
    Seconds(away / monster->returnSpeed + 1);
    EXPECT_LT(glm::distance(monster->GetTransform().Position(), home), 1e-4f) << "home, not past it";

    Place({0, 0.05f, 0});
    Seconds(1);
    ASSERT_GT(glm::distance(monster->GetTransform().Position(), home), 2.0f);
    player->Die();
    held = monster->GetTransform().Position();
    Seconds(0.5);
    EXPECT_LT(glm::distance(held, monster->GetTransform().Position()), 1e-4f) << "still while the player is dead";
    player->Revive();
    EXPECT_LT(glm::distance(monster->GetTransform().Position(), home), 1e-4f);
    EXPECT_FALSE(monster->canChase);
}

// The monkey's animation cues: "StartAction" shows the banana in the hand, "Action" throws it;
// the thrown banana flies its points once per throw after its delay, and a second throw during
// the delay starts the delay over. A banana without points is reported and never flies.
TEST_F(InteractTest, TheMonkeyThrowsOnItsAnimationCuesAndTheBananaFliesOnce) {
    engine::GameObject& monkeyObject = engine::GameObject::Create("Monkey");
    monkeyObject.SetActive(false);
    auto* cues = monkeyObject.AddComponent<AnimationEventTrigger>();
    auto* monkey = monkeyObject.AddComponent<MonkeyThrowBananaQv>();
    engine::GameObject& held = engine::GameObject::Create("Held", &monkeyObject.GetTransform());
    held.SetActive(false);
    engine::GameObject& bananaObject = engine::GameObject::Create("Banana");
    bananaObject.SetActive(false);
    auto* banana = bananaObject.AddComponent<BananaMoveQv>();
    banana->timeMove = 1;
    banana->timeDelay = 0.5f;
    for (glm::vec3 p : {glm::vec3(0, 2, 0), glm::vec3(0, 3, 4), glm::vec3(0, 0, 8)}) {
        engine::GameObject& point = engine::GameObject::Create("Point");
        point.GetTransform().SetPosition(p);
        banana->points.emplace_back(&point.GetTransform());
    }
    monkey->bananaHolding = engine::Ref<engine::GameObject>(&held);
    monkey->bananaMove = engine::Ref<BananaMoveQv>(banana);
    monkey->eventTrigger = engine::Ref<AnimationEventTrigger>(cues);
    bananaObject.SetActive(true);
    monkeyObject.SetActive(true);
    Frames(1);

    cues->OnAnimationEvent("StartAction");
    EXPECT_TRUE(held.ActiveSelf());
    cues->OnAnimationEvent("Action");
    EXPECT_FALSE(held.ActiveSelf());
    Seconds(0.4);
    EXPECT_FALSE(banana->IsFlying());
    cues->PatchEvent("Action");  // a second throw within the delay: the delay starts over
    Seconds(0.4);
    EXPECT_FALSE(banana->IsFlying());
    Seconds(0.2);
    EXPECT_TRUE(banana->IsFlying());
    Seconds(1.1);
    EXPECT_FALSE(banana->IsFlying()) << "one pass per throw";
    EXPECT_LT(glm::distance(banana->GetTransform().Position(), glm::vec3(0, 0, 8)), 1e-3f);

    engine::LogCapture capture;
    engine::GameObject& bare = engine::GameObject::Create("Bare");
    bare.SetActive(false);
    auto* empty = bare.AddComponent<BananaMoveQv>();
    bare.SetActive(true);
    EXPECT_TRUE(capture.Contains("a flight needs at least 2 points"));
    empty->Move();
    Seconds(1);
    EXPECT_FALSE(empty->IsFlying());
}

}  // namespace
}  // namespace monsters_test
