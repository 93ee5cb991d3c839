/*
 * Runs real bots over the course and checks their whole life: connecting, moving from area to
 * area, failing, respawning and leaving. The BotRun tests start a bot with Connect and then watch
 * its stage, its state and the list of bots that have left, while frames are stepped. The
 * FailureRoutines tests leave the areas out and call the fall and crash routines directly, on a
 * bot whose ground and wall probes follow a script. That makes the end of a fall depend on known
 * times and heights instead of on the course.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "BotRace.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/TextLabel.h"
#include "game/bots/ParkourBotStates.h"

namespace {

using OruBot::AreaIndex;
using OruBot::ParkourBot;
using OruBot::SuicideType;

class BotRun : public bot_test::BotRace {
protected:
    // Frames until the bot has left (true) or `seconds` pass.
    bool UntilLeft(float seconds) {
        // Bots report into left when they are out; the seconds become frames at 60 a second.
        return RunUntil([&] { return !left.empty(); }, static_cast<int>(seconds * 60));
    }
};

TEST_F(BotRun, RunsItsStretchAreaByAreaThenLeavesOnce) {
    ParkourBot& bot = SpawnBot();
    std::vector<int> stages;
    bot.Connect({0, 2}, true);
    EXPECT_TRUE(bot.IsConnected);
    EXPECT_TRUE(bot.Profile.Name == "Ada" || bot.Profile.Name == "Bo");
    EXPECT_EQ(bot.nameText->text, bot.Profile.Name);
    // The two entry points lie 1 m to either side of this centre, which leaves 0.3 m to spare.
    EXPECT_LT(glm::distance(bot.GetTransform().Position(), {0, 0, 1.5f}), 1.3f);  // an entry point of A
    EXPECT_TRUE(areaA->HasBot(bot));
    EXPECT_TRUE(bot.Machine().IsIn<OruBot::MoveState>());
    ASSERT_TRUE(RunUntil(
        [&] {
            // Noted only when it changes, so the list holds the order of the stages and not one
            // entry per frame.
            if (stages.empty() || stages.back() != bot.Profile.Stage()) stages.push_back(bot.Profile.Stage());
            return !left.empty();
        },
        60 * 30));
    EXPECT_EQ(stages, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(left, std::vector<ParkourBot*>{&bot});
    EXPECT_TRUE(bot.IsInPool());
    // Left the course behind as it found it.
    for (auto* area : {areaA, areaB, areaC}) EXPECT_EQ(area->ConnectedCount(), 0);
    EXPECT_FALSE(surfaceA->Enabled());
    EXPECT_FALSE(surfaceC->Enabled());
    // Two more seconds, in which a second leave would show up.
    Step(120);
    EXPECT_EQ(left.size(), 1u);
}

TEST_F(BotRun, HeadsIntoTheNextAreaWithItsNavigationSwitchedOnFirst) {
    ParkourBot& bot = SpawnBot();
    bot.Connect({0, 2}, true);
    // The bot already aims at B while its stage is still 0. For that time it is connected to the
    // area ahead as well, so there is navigation to plan a path on; A is let go once the stage
    // becomes 1.
    ASSERT_TRUE(RunUntil([&] { return bot.CurrentPointGroup.Get() == areaB->FirstPointGroup.Get(); }, 600));
    EXPECT_EQ(bot.Profile.Stage(), 0);
    EXPECT_TRUE(areaB->HasBot(bot));
    EXPECT_TRUE(surfaceB->Enabled());
    ASSERT_TRUE(RunUntil([&] { return bot.Profile.Stage() == 1; }, 600));
    EXPECT_FALSE(areaA->HasBot(bot));  // the area behind it is let go
    EXPECT_FALSE(surfaceA->Enabled());
}

// Arriving at an area bots cannot run, the bot turns up at the next area's entry and runs on.
TEST_F(BotRun, AnAreaMarkedSkipIsPassedToTheNextAreasEntry) {
    // A fourth area past C, so that C is not where the stretch ends.
    OruBot::ParkourArea& areaD = Area("Area D", surfaceC, {}, {{{0, -0.5f, 34}}});
    manager->SetArea({areaA, areaB, areaC, &areaD});
    // Set before Connect, so the bot meets the mark when it arrives at stage 1.
    areaB->Skip = true;
    ParkourBot& bot = SpawnBot();
    bot.Connect({0, 3}, true);
    std::vector<int> stages;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (stages.empty() || stages.back() != bot.Profile.Stage()) stages.push_back(bot.Profile.Stage());
            return bot.Profile.Stage() == 2;
        },
        60 * 20));
    // Stage 1 is not seen between two frames: the bot goes from 0 straight to 2.
    EXPECT_EQ(stages, (std::vector<int>{0, 2}));
    Step();  // the agent takes the bot there on its next update
    const glm::vec3 entry = Group(*areaC, 0).Points.front()->Position();
    EXPECT_LT(glm::distance(bot.GetTransform().Position(), entry), 1.3f);
    EXPECT_FALSE(areaB->HasBot(bot));
    EXPECT_TRUE(areaC->HasBot(bot));
    EXPECT_TRUE(UntilLeft(20)) << "and it runs its last area to the end";
}

TEST_F(BotRun, JoiningWhereItsStretchEndsLeavesAtOnce) {
    ParkourBot& bot = SpawnBot();
    // Start equals End, so there is no stage to run. The bot does not become connected, yet it
    // still leaves in the usual way, after timeWaitDisconnect.
    bot.Connect({1, 1}, true);
    EXPECT_FALSE(bot.IsConnected);
    EXPECT_TRUE(bot.IsLeaving());
    ASSERT_TRUE(UntilLeft(bot.timeWaitDisconnect + 0.5f));
}

TEST_F(BotRun, BehaviourFollowsTheLeadOverThePlayer) {
    ParkourBot& bot = SpawnBot();
    // The lead is the bot's stage minus the player's. A lead of 0 or more picks
    // HigherConfigs[lead], and a bot behind picks LowerConfigs[-lead - 1], both held to the last
    // entry: 14 against 4 is a lead of 10 and gives speed 2, 2 against 4 gives LowerConfigs[1] and
    // speed 7. Each entry has its own speed, so the speed shows which one was chosen.
    bot.HigherConfigs = {{0.1f, 0, 4}, {0.2f, 0, 3}, {0.3f, 0, 2}};
    bot.LowerConfigs = {{0, 0.1f, 6}, {0, 0.2f, 7}};
    bot.goingBackConfig = {0, 0, 1};
    struct Row {
        int botStage, playerStage;
        float speed;
    } rows[] = {{4, 4, 4}, {5, 4, 3}, {14, 4, 2}, {3, 4, 6}, {2, 4, 7}, {0, 4, 7}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.botStage << " vs " << r.playerStage);
        bot.Profile.SetStage(r.botStage);
        player->SetStage(r.playerStage);
        bot.UpdateConfigs();
        EXPECT_FLOAT_EQ(bot.Configs.MoveSpeed, r.speed);
        EXPECT_FLOAT_EQ(bot.Controller()->MaxSpeed(), r.speed);
    }
    bot.isTesting = true;
    bot.UpdateConfigs();
    EXPECT_FLOAT_EQ(bot.Configs.MoveSpeed, 5);
    // isTesting is still set here, so this also shows that going back outranks the test config.
    bot.isGoingBack = true;
    bot.UpdateConfigs();
    EXPECT_FLOAT_EQ(bot.Configs.MoveSpeed, 1);
}

TEST_F(BotRun, StagedFallEndsInDeathRespawnAtTheEntryAndLeavingAfterMaxDie) {
    ParkourBot& bot = SpawnBot();
    // A reaches to x 3, so the point hangs 0.4 m beyond its side.
    SuicidePoint(Group(*areaA, 1), {3.4f, 0, 7}, SuicideType::Fall);  // off the side of A
    bot.testConfig = {1, 0, 5};                                       // fails at every chance
    // No wait between checks, so the bot fails again soon after each respawn.
    bot.checkDieDelay.SetTime(0, 0);
    bot.maxDie = 2;
    bot.timeRevive = 0.5f;
    bot.Connect({0, 2}, true);
    std::vector<float> deathHeights;
    int revives = 0;
    bool wasAlive = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Comparing with the previous frame catches the frame in which the bot dies, before
            // the respawn moves it away.
            if (wasAlive && !bot.isAlive) deathHeights.push_back(bot.GetTransform().Position().y);
            if (!wasAlive && bot.isAlive) {
                ++revives;
                EXPECT_LT(bot.GetTransform().Position().z, 3);  // back at the area's entry
            }
            wasAlive = bot.isAlive;
            return !left.empty();
        },
        60 * 40));
    EXPECT_EQ(bot.dieCount, 2);
    ASSERT_EQ(deathHeights.size(), 2u);
    for (float y : deathHeights) EXPECT_NEAR(y, -7.5f, 0.6f);  // landed on the dead ground
    EXPECT_EQ(revives, 2);  // the second respawn shows it at the entry, then it leaves
    EXPECT_EQ(left.size(), 1u);
    for (auto* area : {areaA, areaB, areaC}) EXPECT_EQ(area->ConnectedCount(), 0);
}

TEST_F(BotRun, ReviveWhileLeavingStartsNoSecondLeave) {
    ParkourBot& bot = SpawnBot();
    bot.maxDie = 1;
    bot.Connect({0, 2}, true);
    Step(10);
    bot.Die();
    // The first Revive starts the leave. The second one and the Disconnect arrive while the bot is
    // waiting to go and must change nothing.
    bot.Revive();  // dieCount reached maxDie: leaves
    bot.Revive();
    bot.Disconnect();
    ASSERT_TRUE(UntilLeft(bot.timeWaitDisconnect + 1));
    Step(120);
    EXPECT_EQ(left.size(), 1u);
    for (auto* area : {areaA, areaB, areaC}) EXPECT_EQ(area->ConnectedCount(), 0);
}

TEST_F(BotRun, SuicidePointOutOfReachIsGivenUpInsteadOfFreezingTheBot) {
    ParkourBot& bot = SpawnBot();
    SuicidePoint(Group(*areaA, 1), {30, 0, 8}, SuicideType::Fall);  // 27 m off the course
    bot.testConfig = {1, 0, 5};
    bot.checkDieDelay.SetTime(100, 100);  // one chance only: the first check, then not for 100 s
    bot.suicideApproachTime = 2;
    bot.Connect({0, 2}, true);
    // Makes the first check due now; it comes after Connect so that the bot is already running
    // when the check is made.
    bot.checkDieDelay.SetNextTime(engine::Time::GameTime());
    ASSERT_TRUE(RunUntil([&] { return bot.Machine().IsIn<OruBot::SuicideState>(); }, 120));
    // The limit of 3 s covers the 2 s the bot may spend on the approach before it gives up and
    // runs on.
    ASSERT_TRUE(RunUntil([&] { return bot.Machine().IsIn<OruBot::MoveState>(); }, 60 * 3));
    EXPECT_TRUE(bot.isAlive);
    ASSERT_TRUE(UntilLeft(30));
    EXPECT_EQ(bot.dieCount, 0);
}

TEST_F(BotRun, TargetsAreReachedWithAStoppingDistanceBeyondTheReachRange) {
    ParkourBot& bot = SpawnBot();
    // The agent may halt up to 1.5 m short of its target. A bot that waited to come closer than
    // that would stand still until the 30 s are over.
    bot.Controller()->Agent()->stoppingDistance = 1.5f;
    bot.Connect({0, 2}, true);
    ASSERT_TRUE(UntilLeft(30));
}

TEST_F(BotRun, RecyclingOrLosingItsWorldLeavesNoConnectionAndNoCrash) {
    ParkourBot& a = SpawnBot();
    ParkourBot& b = SpawnBot();
    a.Connect({0, 2}, true);
    b.Connect({0, 2}, true);
    // At this point the bot may still be connected to A too, so Recycle has to release both areas.
    ASSERT_TRUE(RunUntil([&] { return areaB->HasBot(a); }, 600));
    a.Recycle();
    // Whether b has reached B yet depends on the run, so the expected count is worked out from b
    // itself.
    EXPECT_EQ(areaB->ConnectedCount(), areaB->HasBot(b) ? 1 : 0);
    EXPECT_FALSE(areaA->HasBot(a));
    EXPECT_FALSE(a.IsConnected);
    // The world goes: every area destroyed under the running bot.
    for (auto* area : {areaA, areaB, areaC}) engine::GameObject::Destroy(&area->GetGameObject());
    Step(60 * 2);
    EXPECT_TRUE(left.size() <= 1u);
}

// A bot whose probes answer from a script, to run the fall and crash routines by themselves.
class ProbeBot : public ParkourBot {
public:
    // One scripted answer: whether the probe hits, at what height, and whether it hits dead
    // ground.
    struct Probe {
        bool hit = false;
        float groundY = 0;
        bool deadGround = false;
    };
    std::function<Probe(float time)> ground;
    bool wall = false;
    std::vector<float> extras;

protected:
    // Looks up the script by the time since start and keeps the requested extra length, so a test
    // can check how far the probe reached. The hit is filled in only when there is ground, and a
    // null collider stands for ground that is not dead.
    bool CheckGround(engine::RaycastHit& hit, float extra) override {
        extras.push_back(extra);
        const Probe p = ground(engine::Time::GameTime() - start);
        if (!p.hit) return false;
        hit.point = {0, p.groundY, 0};
        hit.collider = p.deadGround ? deadCollider : nullptr;
        return true;
    }
    bool CheckFront(engine::RaycastHit&) override { return wall; }
    void OnConnected() override {}

public:
    // Has to be set when the fall begins, because the script counts its time from here.
    float start = 0;
    engine::Collider* deadCollider = nullptr;
};

// Built on BotCourse without areas or a manager, because the routines are called directly and the
// bot does not connect.
class FailureRoutines : public bot_test::BotCourse {
protected:
    void SetUp() override {
        BotCourse::SetUp();
        // Lies below the fall's depth of -40, so the bot does not get there; its tagged collider
        // is what the scripted probe hands out as dead ground.
        engine::GameObject& dead = Platform("Dead", {0, -50, 0}, {1, 1, 1});
        dead.SetTag("DeadGround");
        deadCollider = dead.GetComponent<engine::BoxCollider>();
        engine::GameObject& go = engine::GameObject::Create("ProbeBot");
        // Inactive until the agent, the controller and the bot are all in place, so the bot
        // becomes active with its companions present.
        go.SetActive(false);
        go.AddComponent<engine::NavMeshAgent>();
        controller = go.AddComponent<OruBot::AgentController>();
        bot = go.AddComponent<ProbeBot>();
        bot->deadCollider = deadCollider;
        go.SetActive(true);
        controller->SetSpeed(5);
        bot->gravity = 20;
        bot->minVelocityY = -30;
        bot->suicideDepth = -40;
        bot->startSuicideVelocity = 0;
        Step();
    }
    // Runs the fall; its duration [s] and where it ended.
    float Fall() {
        bot->start = engine::Time::GameTime();
        bool done = false;
        bot->FallSuicide([&] { done = true; });
        // 12 s is longer than the slowest case, which may take 10.1 s.
        RunUntil([&] { return done; }, 60 * 12);
        EXPECT_TRUE(done);
        return engine::Time::GameTime() - bot->start;
    }
    engine::Collider* deadCollider = nullptr;
    OruBot::AgentController* controller = nullptr;
    ProbeBot* bot = nullptr;
};

TEST_F(FailureRoutines, FallEndsAsItsProbesDecide) {
    using Probe = ProbeBot::Probe;
    struct Row {
        const char* name;
        std::function<Probe(float)> ground;
        // Without ground the bot speeds up at 20 m/s² until it reaches 30 m/s after 1.5 s and 22.5
        // m. The other 17.5 m down to -40 take about 0.58 s, some 2.1 s in all.
        float minTime, maxTime;
        float endY;  // where the bot is when the fall ends (NAN: not checked)
    } rows[] = {
        {"no ground ever: down to the depth", [](float) { return Probe{}; }, 1.9f, 2.3f, -40},
        {"dead ground below",
         [](float t) {
             // The first dead ground hit ends the fall, so it lasts about 0.3 s.
             return t < 0.3f ? Probe{} : Probe{true, -3, true};
         },
         0.28f, 0.36f, NAN},
        {"off the edge, landing lower after half a second",
         [](float t) {
             // Ground up to 0.2 s is the platform being left, 0.7 s of air follow, and then
             // ordinary ground lies 9 m lower. The fall may end only after that landing at 0.9 s.
             return t < 0.2f ? Probe{true, 0} : t < 0.9f ? Probe{} : Probe{true, -9};
         },
         0.9f, 1.4f, NAN},
        {"hangs on a ledge for ever: ten seconds, then the depth",
         [](float) {
             // The ground does not go away, so no landing can end the fall. The time limit of ten
             // seconds does, and the bot is then put at the depth.
             return Probe{true, 0};
         },
         9.95f, 10.1f, -40},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bot->GetTransform().SetPosition({0, 0, 0});
        bot->ground = r.ground;
        bot->extras.clear();
        const float t = Fall();
        EXPECT_GE(t, r.minTime);
        EXPECT_LE(t, r.maxTime);
        if (!std::isnan(r.endY)) {
            EXPECT_NEAR(bot->GetTransform().Position().y, r.endY, 0.8f);
        }
        // However the fall ended, both flags must be cleared and the agent must stay off, so that
        // navigation does not pull the body back.
        EXPECT_FALSE(bot->IsSuiciding);
        EXPECT_FALSE(bot->IsFalling);
        EXPECT_FALSE(controller->Agent()->Enabled());
    }
}

TEST_F(FailureRoutines, FallingProbeReachesAsFarAsTheFallGoes) {
    bot->GetTransform().SetPosition({0, 0, 0});
    bot->ground = [](float) { return ProbeBot::Probe{}; };
    Fall();
    ASSERT_GT(bot->extras.size(), 10u);
    // A probe shorter than the drop of one frame could pass through the ground between two frames.
    // At 30 m/s that drop is 30 / 60 = 0.5 m.
    for (float extra : bot->extras) EXPECT_GE(extra, 0);
    EXPECT_GT(bot->extras.back(), 0.3f);  // 30 m/s of fall over a frame
}

TEST_F(FailureRoutines, SlidingOnTheGroundNeverSinksIntoIt) {
    bot->GetTransform().SetPosition({0, 0.1f, 0});
    bot->ground = [](float t) { return t < 0.6f ? ProbeBot::Probe{true, 0} : ProbeBot::Probe{}; };
    bot->start = engine::Time::GameTime();
    bot->FallSuicide([] {});
    // 30 frames are 0.5 s, within the 0.6 s for which the script reports ground. At 5 m/s the bot
    // covers about 2.5 m in that time, hence the 2 m asked for below.
    for (int i = 0; i < 30; ++i) {
        Step();
        // The small margin is for rounding; the ground is at height 0 and the bot starts 0.1 m
        // above it.
        EXPECT_GE(bot->GetTransform().Position().y, -1e-4f);
    }
    EXPECT_GT(bot->GetTransform().Position().z, 2);  // it kept running forward
}

TEST_F(FailureRoutines, CrashRunsItsDistanceStraightOn) {
    // 2 m at 5 m/s take 0.4 s. The wall probe answers false throughout, so the distance alone ends
    // the run.
    for (auto [distance, minTime, maxTime] : {std::tuple{0.0f, 0.0f, 0.02f}, {2.0f, 0.38f, 0.45f}}) {
        SCOPED_TRACE(distance);
        bot->GetTransform().SetPosition({0, 0, 0});
        const float start = engine::Time::GameTime();
        bool done = false;
        bot->CrashSuicide([&] { done = true; }, distance);
        // A distance of 0 may finish inside the call itself, in which case no frame is needed.
        if (!done) RunUntil([&] { return done; }, 120);
        ASSERT_TRUE(done);
        const float t = engine::Time::GameTime() - start;
        EXPECT_GE(t, minTime);
        EXPECT_LE(t, maxTime);
        EXPECT_NEAR(bot->GetTransform().Position().y, 0, 1e-4f);
    }
}

}  // namespace
