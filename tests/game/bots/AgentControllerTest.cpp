/*
 * Runs bots over a small course of platforms and links, frame by frame, and checks how their
 * controllers move them. The usual path is to give a destination, step until the agent meets a
 * link, let the controller turn the bot and carry it over in an arc, then compare callbacks,
 * timing and agent state. LinkTakeover's callbacks write counters that its waiting helpers read,
 * so a test that jumps more than once has to reset them or count on from the old values. The
 * remaining tests cover boosts, orders to inactive agents, the enemy mover and boost volumes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BotTestCourse.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/bots/AgentQueries.h"
#include "game/bots/BotBoostSpeed.h"
#include "game/bots/NavmeshAgentCControllerQv.h"
#include "game/bots/OffMeshLinkExtension.h"

namespace {

using bot_test::BotCourse;
using OruBot::AgentController;

// Distance on the ground plane only: height is left out, so a bot whose origin sits above or below
// the target point still counts as arrived.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A runner on platform A sent across link A-B; records what each jump did.
class LinkTakeover : public BotCourse {
protected:
    void SetUp() override {
        BotCourse::SetUp();
        BuildCourse();
        bot = &Runner("Bot", {0, 0, 2});
        c = bot->GetComponent<AgentController>();
        // Called when the arc begins, which can be well after the link was taken, because the bot
        // turns first. startTime and startPos therefore measure the arc alone.
        c->OnStartJump = [this](float bonus) {
            ++starts;
            lastBonus = bonus;
            startTime = engine::Time::GameTime();
            startPos = bot->GetTransform().Position();
        };
        c->OnFinishJump = [this] {
            ++finishes;
            arcTime = engine::Time::GameTime() - startTime;
        };
        Step();
    }
    void Go(glm::vec3 to = kOnB) {
        c->SetDestination(to);
        Step();
    }
    // True as soon as the controller takes the link; the bot may still be turning, with starts at
    // 0. Tests that need a running arc wait for starts instead. The limit of 300 frames is 5 s.
    bool UntilLinkStarts(int limit = 300) {
        return RunUntil([&] { return c->isDoingOffMeshLink; }, limit);
    }
    bool UntilArrived(glm::vec3 at, int limit = 900) {
        // Being near the target is not enough: the bot must also have left the link, or the tail
        // of an arc could pass for an arrival.
        return RunUntil(
            [&] { return Flat(bot->GetTransform().Position(), at) < 0.6f && !c->isDoingOffMeshLink; }, limit);
    }
    // Highest point reached until the jump finishes.
    float PeakUntilLanded() {
        float peak = bot->GetTransform().Position().y;
        // Ends as soon as finishes is above zero, so a count left over from an earlier jump would
        // cut the measurement short. A time-out is not reported here; callers notice it through
        // finishes.
        RunUntil([&] {
            peak = std::max(peak, bot->GetTransform().Position().y);
            return finishes > 0;
        });
        return peak;
    }

    static constexpr glm::vec3 kOnB{0, 0.5f, 18};
    engine::GameObject* bot = nullptr;
    AgentController* c = nullptr;
    int starts = 0, finishes = 0;
    // lastBonus starts at -1 so that a reported bonus of 0 can be told from no callback at all.
    float lastBonus = -1, startTime = 0, arcTime = 0;
    glm::vec3 startPos{0};
};

TEST_F(LinkTakeover, CrossesTheGapInOneArcThenWalksOn) {
    Go();
    ASSERT_TRUE(UntilLinkStarts());
    EXPECT_FALSE(c->Agent()->updateRotation);  // the controller turns it now
    const float peak = PeakUntilLanded();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_GT(peak, 0.5f + 0.25f * c->jumpForce);  // an arc, not a slide
    EXPECT_TRUE(c->Agent()->updateRotation);
    EXPECT_FALSE(c->isJumping);
    ASSERT_TRUE(UntilArrived(kOnB));
    EXPECT_NEAR(bot->GetTransform().Position().y, 0.5f, 0.3f);
}

TEST_F(LinkTakeover, DestinationGivenMidJumpIsDroppedAndTheOldOneResumed) {
    Go();
    ASSERT_TRUE(UntilLinkStarts());
    c->SetDestination({0, 0, 1});  // back on A: ignored while on the link
    EXPECT_EQ(c->targetDestination, kOnB);
    ASSERT_TRUE(UntilArrived(kOnB));
    EXPECT_GT(bot->GetTransform().Position().z, 15);
}

TEST_F(LinkTakeover, ArcLastsItsDistanceTimesBaseJumpTimeScaledByTheBoost) {
    c->baseJumpTime = 0.25f;
    c->minJumpTime = 0.4f;
    c->maxBoostSpeed = 5;
    c->timeBoostSpeed = 30;
    c->SetSpeed(5);
    // SetSpeed(5) plus a boost of 5 makes the agent run at 10, so the time is scaled by 5 / 10.
    // The 30 s boost time keeps the boost alive for the whole run.
    c->Boost();  // agent speed 10: the jump takes half as long
    Go();
    ASSERT_TRUE(UntilLinkStarts());
    PeakUntilLanded();
    ASSERT_EQ(finishes, 1);
    const float length = glm::distance(startPos, c->jumpDestination);
    // The floor is applied before the boost scale, so a boosted jump can last less than
    // minJumpTime: 1 m gives 0.25 s, raised to 0.4 s, then halved to 0.2 s.
    const float expected = std::max(length * 0.25f, 0.4f) * 0.5f;
    EXPECT_NEAR(arcTime, expected, 1.5f / 60);

    // Formula edge rows: the floor, and no division by a zero speed.
    struct Row {
        // 10 m * 0.25 = 2.5 s; 0.5 m gives 0.125 s, raised to 0.4 s; an agent at double speed
        // halves 2.5 to 1.25 s. When either speed is zero the scale is left out and 2.5 s stands.
        float speed, agentSpeed, distance, expected;
    } rows[] = {{5, 5, 10, 2.5f}, {5, 5, 0.5f, 0.4f}, {5, 10, 10, 1.25f}, {0, 5, 10, 2.5f}, {5, 0, 10, 2.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.speed << " " << r.agentSpeed << " " << r.distance);
        // Both speeds are written directly, because SetSpeed would change them together and the
        // rows need them to differ.
        c->speed = r.speed;
        c->Agent()->speed = r.agentSpeed;
        EXPECT_FLOAT_EQ(c->JumpDuration(r.distance), r.expected);
    }
}

TEST_F(LinkTakeover, TurnWaitsForTheFarEndThenGivesUpAfterItsTimeOut) {
    struct Row {
        const char* name;
        float lookSpeed;
        float minWait, maxWait;  // [s] from the link's start to the jump
    } rows[] = {
        {"fast turner", 10, 0, 0.45f},
        {"slow turner", 0.6f, 0.95f, 1.1f},  // would need about 2.5 s: the 1 s time-out wins
        {"no turn at all", 0, 0.95f, 1.1f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bot->GetTransform().SetPosition({0, 0, 8.2f});
        c->SetPosition({0, 0, 8.2f});
        // Without this reset the waits on starts and finishes would be met at once by the jump of
        // the previous row.
        starts = finishes = 0;
        c->jumpLookSpeed = r.lookSpeed;
        c->SetEnabled(false);  // the agent reaches the link first, facing it
        Go();
        ASSERT_TRUE(RunUntil([&] { return c->Agent()->IsOnOffMeshLink(); }));
        // Facing back along the course: the far end is 180 degrees away.
        bot->GetTransform().SetRotation(glm::angleAxis(3.14159f, glm::vec3(0, 1, 0)));
        c->SetEnabled(true);
        // The wait is timed from the controller's return, not from the agent's arrival at the
        // link, since turning can only begin now.
        const float linkStart = engine::Time::GameTime();
        // 200 frames are 3.3 s, well above the longest maxWait, so a jump that comes late fails
        // the range check with its measured time.
        ASSERT_TRUE(RunUntil([&] { return starts > 0; }, 200));
        const float wait = engine::Time::GameTime() - linkStart;
        EXPECT_GE(wait, r.minWait);
        EXPECT_LE(wait, r.maxWait);
        PeakUntilLanded();
        EXPECT_EQ(finishes, 1);
    }
}

TEST_F(LinkTakeover, BonusForceOfTheLinkRaisesTheArc) {
    Go();
    ASSERT_TRUE(UntilLinkStarts());
    const float plain = PeakUntilLanded();
    EXPECT_FLOAT_EQ(lastBonus, 0);

    // The extension goes on the link's own object after the plain crossing, so both peaks come
    // from the same link and differ only by the bonus, which should add to the height one for one.
    linkAB->GetGameObject().AddComponent<OruBot::OffMeshLinkExtension>()->BonusForce = 1.5f;
    c->SetPosition({0, 0, 2});
    starts = finishes = 0;
    Go();
    ASSERT_TRUE(UntilLinkStarts());
    const float raised = PeakUntilLanded();
    EXPECT_FLOAT_EQ(lastBonus, 1.5f);
    EXPECT_NEAR(raised - plain, 1.5f, 0.15f);
}

TEST_F(LinkTakeover, LinkWhoseOwnerIsGoneIsCrossedNotWaitedOn) {
    c->SetEnabled(false);  // hold the controller back while the agent reaches the link
    Go();
    ASSERT_TRUE(RunUntil([&] { return c->Agent()->IsOnOffMeshLink(); }));
    // The agent already stands on the link when its owner goes. The step lets the destruction take
    // effect, and the assertion below confirms that the owner reference is empty before the
    // controller resumes.
    engine::GameObject::Destroy(&linkAB->GetGameObject());
    Step();
    ASSERT_FALSE(c->Agent()->CurrentOffMeshLink().owner);
    c->SetEnabled(true);
    ASSERT_TRUE(UntilArrived(kOnB));
    EXPECT_EQ(finishes, 1);
}

TEST_F(LinkTakeover, StopJumpEndsTheJumpWithoutItsCallbacks) {
    Go();
    // Waiting for starts, not for the link flag, makes sure that an arc is running when it is
    // stopped.
    ASSERT_TRUE(RunUntil([&] { return starts > 0; }));
    Step(3);  // mid-arc
    c->StopJump();
    EXPECT_FALSE(c->isDoingOffMeshLink);
    EXPECT_FALSE(c->isJumping);
    EXPECT_TRUE(c->Agent()->updateRotation);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(c->Agent()->IsOnOffMeshLink());  // the agent's link is not completed
    // Still on the link, the controller takes it up again from where the bot is.
    ASSERT_TRUE(UntilArrived(kOnB));
    EXPECT_EQ(finishes, 1);
}

TEST_F(LinkTakeover, TeleportOrRecyclingMidJumpLeavesNoJumpRunning) {
    Go();
    ASSERT_TRUE(RunUntil([&] { return starts > 0; }));
    Step(3);
    c->SetPosition({1, 0, 3});  // a respawn in the middle of the arc
    c->StopMove();
    EXPECT_FALSE(c->isDoingOffMeshLink);
    EXPECT_FALSE(c->isJumping);
    EXPECT_FALSE(c->Agent()->IsOnOffMeshLink());
    Step(30);
    EXPECT_EQ(finishes, 0);
    EXPECT_LT(Flat(bot->GetTransform().Position(), {1, 0, 3}), 0.5f);  // no arc carries it off

    // Recycled mid-link: the owner stops the jump and switches the agent off; nothing moves it.
    Go();
    // starts still holds 1 from the first jump, so the second arc has begun once it exceeds 1.
    ASSERT_TRUE(RunUntil([&] { return starts > 1; }));
    Step(3);
    c->StopJump();
    c->Active(false);
    const glm::vec3 held = bot->GetTransform().Position();
    Step(60);
    EXPECT_EQ(bot->GetTransform().Position(), held);
    EXPECT_EQ(finishes, 0);
}

TEST_F(BotCourse, BoostLastsItsRealTimeAndRestartsOnASecondBoost) {
    BuildCourse();
    auto* c = Runner("Bot", {0, 0, 2}).GetComponent<AgentController>();
    c->maxBoostSpeed = 4;
    c->timeBoostSpeed = 3;
    c->SetSpeed(5);
    c->Boost();
    EXPECT_FLOAT_EQ(c->MaxSpeed(), 9);
    Step(60);  // 1 s
    c->Boost();
    EXPECT_FLOAT_EQ(c->MaxSpeed(), 9);  // not added twice
    // 230 frames, or 3.83 s, have passed since the first boost, longer than its 3 s. The speed can
    // still be 9 only because the second call restarted the time.
    Step(170);                          // 2.83 s after the second
    EXPECT_FLOAT_EQ(c->MaxSpeed(), 9);
    Step(12);  // 3.03 s
    EXPECT_FLOAT_EQ(c->MaxSpeed(), 5);
    // Acceleration and turn rate keep their boosted values until the next SetSpeed.
    EXPECT_FLOAT_EQ(c->Agent()->acceleration, 9 * 8);
    c->SetSpeed(5);
    EXPECT_FLOAT_EQ(c->Agent()->acceleration, 40);
    EXPECT_FLOAT_EQ(c->Agent()->angularSpeed, 600);
}

TEST_F(LinkTakeover, AccelerationAfterALinkHoldsItsWindowThenComesBack) {
    c->changeAccelAfterOffMeshLink = true;
    c->accelAfterOffMeshLink = 100;
    c->timeChangeAccel = 1;
    Go();
    ASSERT_TRUE(RunUntil([&] { return finishes > 0; }));
    EXPECT_TRUE(c->isCheatingAcceleration);
    EXPECT_FLOAT_EQ(c->Agent()->acceleration, 100);
    c->SetSpeed(6);  // a speed change inside the window keeps the window's acceleration
    EXPECT_FLOAT_EQ(c->Agent()->acceleration, 100);
    // 62 frames are 1.03 s, just past the window of 1 s. The acceleration then follows the speed
    // set meanwhile, 6 * 8 = 48, not the one from before the link.
    Step(62);
    EXPECT_FALSE(c->isCheatingAcceleration);
    EXPECT_FLOAT_EQ(c->Agent()->acceleration, 6 * 8);
}

TEST_F(BotCourse, OrdersPrioritiesAndQueries) {
    BuildCourse();
    engine::GameObject& go = Runner("Bot", {0, 0, 2});
    auto* c = go.GetComponent<AgentController>();
    Step();
    // Given priorities are shifted up by 50, so 0 to 49 land on 50 to 99.
    for (auto [given, expected] : {std::pair{0, 50}, {3, 53}, {49, 99}}) {
        c->SetPriority(given);
        EXPECT_EQ(c->Agent()->avoidancePriority, expected);
    }
    glm::vec3 found;
    EXPECT_TRUE(c->GetReachablePosition({0, 3, 5}, found));
    EXPECT_NEAR(found.y, 0, 0.3f);
    // Nothing within 10 m: a failure, with the asked point handed back.
    EXPECT_FALSE(c->GetReachablePosition({0, 0, 80}, found));
    EXPECT_EQ(found, glm::vec3(0, 0, 80));
    c->Agent()->speed = 0;
    EXPECT_EQ(c->SpeedPercent(), 0);  // no division by zero

    // Orders to a switched-off agent: the destination is ignored, a teleport moves the object.
    c->Active(false);
    c->SetDestination({0, 0, 8});
    EXPECT_NE(c->targetDestination, glm::vec3(0, 0, 8));
    c->SetPosition({1, 0, 4});
    // The exact comparison holds because the position is written straight to the transform,
    // without snapping to the navmesh.
    EXPECT_EQ(go.GetTransform().Position(), glm::vec3(1, 0, 4));
}

TEST(AgentQueries, LookRotationIsHorizontalAndDefinedStraightAboveOrBelow) {
    const glm::quat fallback = glm::angleAxis(0.7f, glm::vec3(0, 1, 0));
    const glm::quat east = AgentQueries::LookRotation({0, 0, 0}, {5, 3, 0}, fallback);
    const glm::vec3 forward = east * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-5f);
    EXPECT_NEAR(forward.y, 0, 1e-5f);
    // Straight above, straight below and the same point all leave a horizontal direction of zero
    // length, which cannot be normalized, so the fallback must come back instead of NaN.
    for (glm::vec3 end : {glm::vec3(0, 4, 0), glm::vec3(0, -4, 0), glm::vec3(0, 0, 0)}) {
        const glm::quat q = AgentQueries::LookRotation({0, 0, 0}, end, fallback);
        EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.y));
        // q and -q are the same rotation, hence the absolute value of the dot product.
        EXPECT_NEAR(std::abs(glm::dot(q, fallback)), 1, 1e-5f);
    }
}

}  // namespace

namespace {

TEST_F(BotCourse, EnemyMoverStandsStillUntilActivatedAndWalksWithinItsRadius) {
    BuildCourse();
    engine::GameObject& go = engine::GameObject::Create("Guard");
    go.GetTransform().SetPosition({0, 0, 5});
    go.AddComponent<engine::NavMeshAgent>()->radius = 0.35f;
    auto* mover = go.AddComponent<NavmeshAgentCControllerQv>();
    mover->walkRadius = 3;
    // Adding the mover is enough to switch the agent off; no frame has run yet.
    EXPECT_FALSE(mover->Agent()->Enabled());
    mover->SetDestination({0, 0, 1});
    mover->RandomMove();
    mover->SetPosition({1, 0, 1});
    Step(30);
    EXPECT_EQ(go.GetTransform().Position(), glm::vec3(0, 0, 5));  // every order ignored while off

    mover->Active(true);
    Step();
    for (int i = 0; i < 5; ++i) {
        mover->RandomMove();
        const glm::vec3 target = mover->Agent()->Destination();
        // The offset may reach 3 m on x and on z at once, so a corner lies 3 * sqrt(2) = 4.24 m
        // away. The extra 0.5 m allows for snapping to the navmesh. No frame is stepped in the
        // loop, so the centre stays at the start point.
        EXPECT_LT(Flat(target, {0, 0, 5}), 3.0f * std::sqrt(2.0f) + 0.5f);
        EXPECT_NEAR(target.y, 0, 0.4f);
    }
    glm::vec3 on;
    EXPECT_FALSE(mover->GetReachablePosition({0, 0, 50}, on));
    EXPECT_FLOAT_EQ(mover->InteractionRange(), 3);
}

}  // namespace

namespace {

TEST_F(BotCourse, BoostVolumeSpeedsUpTheBotsRunningThroughIt) {
    BuildCourse();
    engine::GameObject& go = Runner("Bot", {0, 0, 1});
    auto* c = go.GetComponent<AgentController>();
    c->maxBoostSpeed = 3;
    c->timeBoostSpeed = 2;
    auto* body = go.AddComponent<engine::CapsuleCollider>();
    body->SetTrigger(true);
    engine::GameObject& pad = engine::GameObject::Create("Pad");
    // Centred at 0.9 with a height of 1.8, the box stands on the ground and covers z 4.5 to 5.5.
    pad.GetTransform().SetPosition({0, 0.9f, 5});
    auto* box = pad.AddComponent<engine::BoxCollider>();
    box->SetSize({6, 1.8f, 1});
    box->SetTrigger(true);
    pad.AddComponent<OruBot::BotBoostSpeed>();
    Step();
    c->SetDestination({0, 0, 8.5f});
    ASSERT_TRUE(RunUntil([&] { return c->MaxSpeed() > 5; }, 120));
    EXPECT_FLOAT_EQ(c->MaxSpeed(), 8);
    // The bot started at z 1, so this shows that the boost came on reaching the pad and not at the
    // start. The 1 m before the box's near face leaves room for the bot's own collider.
    EXPECT_GT(go.GetTransform().Position().z, 3.5f);
}

}  // namespace
