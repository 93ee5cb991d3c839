/*
 * Checks when coroutines started on a behaviour resume, and what ends them early. Runner's
 * coroutines append to a log, several with the current frame number, so a test can tell in which
 * frame a wait was over. A routine runs up to its first wait inside StartRoutine, and further
 * progress needs world.Step. The tests choose frame lengths that are exact in binary wherever the
 * waking frame matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Runner : public Behaviour {
public:
    std::vector<std::string> log;
    bool flag = false;

    Routine Seconds(float s) {
        log.push_back("begin");
        co_await WaitSeconds(s);
        log.push_back("game:" + std::to_string(Time::FrameCount()));
    }
    Routine RealSeconds(float s) {
        co_await WaitRealSeconds(s);
        log.push_back("real:" + std::to_string(Time::FrameCount()));
    }
    Routine Until() {
        // The lambda reads flag through this, so the runner has to outlive the wait.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until:" + std::to_string(Time::FrameCount()));
    }
    Routine Child() {
        log.push_back("child-begin");
        co_await NextFrame{};
        log.push_back("child-end");
    }
    Routine Parent() {
        log.push_back("parent-begin");
        // Suspends the parent until the child has run to its end, across as many frames as the
        // child takes.
        co_await Child();
        log.push_back("parent-end");
    }
    // Has no end of its own; stopping it, deactivating its object or destroying the object ends
    // it.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
    // The path is taken by value so that the coroutine frame owns the string; a reference to the
    // caller's temporary would dangle once the routine is suspended. A failed load gives null and
    // logs "missing".
    Routine Load(std::string path) {
        auto asset = co_await Resources::LoadAsync<Asset>(path);
        log.push_back(asset ? "loaded" : "missing");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Runner& Make() { return *GameObject::Create("runner").AddComponent<Runner>(); }
    TestWorld world;
};

TEST_F(RoutineTest, GameSecondsFollowTheScaledClock) {
    Runner& r = Make();
    r.StartRoutine(r.Seconds(0.5f));
    EXPECT_EQ(r.log, std::vector<std::string>{"begin"}) << "runs to its first wait at once";
    // After 31 frames the clock stands at 0.484375 s; the 32nd brings it to exactly 0.5 s and
    // wakes the routine.
    world.Step(31, 1.0 / 64);  // binary-exact steps, so the boundary frame is certain
    EXPECT_EQ(r.log.size(), 1u);
    world.Step(1, 1.0 / 64);
    ASSERT_EQ(r.log.size(), 2u);
    EXPECT_EQ(r.log[1], "game:32");
}

TEST_F(RoutineTest, ZeroSecondsMeansNextFrame) {
    Runner& r = Make();
    world.Step();
    // Started after frame 1, a wait of zero does not fall through at once but ends in frame 2.
    r.StartRoutine(r.Seconds(0));
    EXPECT_EQ(r.log.size(), 1u);
    world.Step();
    ASSERT_EQ(r.log.size(), 2u);
    EXPECT_EQ(r.log[1], "game:2");
}

TEST_F(RoutineTest, RealSecondsRunWhileTimeIsFrozen) {
    Runner& r = Make();
    Time::SetTimeScale(0);
    r.StartRoutine(r.Seconds(0.125f));
    r.StartRoutine(r.RealSeconds(0.125f));
    // Frozen game time holds back the first routine, while real time reaches 0.125 s after two
    // frames of 0.0625 s. Once the scale is 1 again, the game wait needs two frames of its own and
    // ends in frame 12.
    world.Step(10, 0.0625);
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin", "real:2"}));
    Time::SetTimeScale(1);
    world.Step(2, 0.0625);
    EXPECT_EQ(r.log.back(), "game:12");
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    Runner& r = Make();
    // True before the routine starts, yet the predicate is first looked at in frame 1.
    r.flag = true;
    r.StartRoutine(r.Until());
    EXPECT_TRUE(r.log.empty());
    world.Step();
    EXPECT_EQ(r.log, std::vector<std::string>{"until:1"});
}

TEST_F(RoutineTest, ChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
    Runner& r = Make();
    r.StartRoutine(r.Parent());
    EXPECT_EQ(r.log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    // One frame finishes both: the child ends and the parent goes on without waiting for another
    // frame.
    world.Step();
    EXPECT_EQ(r.log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    Runner& r = Make();
    r.StartRoutine(r.Forever());
    world.Step(2);
    EXPECT_EQ(r.log.size(), 2u);
    // Disabling the component lets the ticks go on from 2 to 4; deactivating the object stops them
    // at 4.
    r.SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(r.log.size(), 4u);
    r.GetGameObject().SetActive(false);
    world.Step(3);
    EXPECT_EQ(r.log.size(), 4u);
    r.GetGameObject().SetActive(true);
    world.Step(3);
    EXPECT_EQ(r.log.size(), 4u) << "a stopped routine never resumes";
}

TEST_F(RoutineTest, StopOneAndDestroyOwner) {
    Runner& r = Make();
    RoutineHandle a = r.StartRoutine(r.Forever());
    r.StartRoutine(r.Forever());
    world.Step();
    EXPECT_EQ(r.log.size(), 2u);
    r.StopRoutine(a);
    EXPECT_FALSE(a);
    // Two routines gave two ticks in the first frame; with one stopped, this frame adds a single
    // tick, making 3.
    world.Step();
    EXPECT_EQ(r.log.size(), 3u);
    GameObject::Destroy(&r.GetGameObject());
    world.Step(3);
    EXPECT_EQ(world.runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartARoutine) {
    Runner& r = Make();
    r.GetGameObject().SetActive(false);
    // The refusal shows as an empty handle, so a caller can test the result.
    EXPECT_FALSE(r.StartRoutine(r.Forever()));
}

TEST_F(RoutineTest, WaitsOnAnAsyncLoad) {
    testing_support::TempDir dir;
    dir.Write("ProjectSettings/Project.json", R"({"firstScene": "A"})");
    dir.Write("Prefabs/Thing.json", R"({"type": "Template", "root": {"name": "Thing"}})");
    world.runtime.GetResources().SetRoot(dir.Path());
    Runner& r = Make();
    r.StartRoutine(r.Load("Prefabs/Thing"));
    r.StartRoutine(r.Load("Prefabs/Nothing"));
    EXPECT_TRUE(r.log.empty());
    // Both loads finish within one frame, and the failed one resumes its routine too instead of
    // leaving it waiting.
    world.Step();
    EXPECT_EQ(r.log, (std::vector<std::string>{"loaded", "missing"}));
}

struct Host : Behaviour {};

// A predicate that captures objects with destructors, bound to a named local before the await
// (the form Routine.h asks for; the inline temporary is miscompiled by g++ 12).
Routine PollWithTemporary(Ref<Host> h, bool* flag, int* loops) {
    while (true) {
        co_await WaitRealSeconds{0.05f};
        // True once the host is gone or the flag is cleared. The Ref is copied into the lambda, so
        // the predicate can ask about the host without keeping a raw pointer.
        WaitUntil stopped{[h, flag] { return !h || !*flag; }};
        co_await stopped;
        ++*loops;
        if (!*flag) break;
    }
}

TEST(RoutineTemporaryTest, PredicateWithOwningCapturesSurvivesResumeAndOwnerLifetime) {
    TestWorld world;
    auto* host = GameObject::Create("H").AddComponent<Host>();
    bool flag = true;
    int loops = 0;
    host->StartRoutine(PollWithTemporary(Ref<Host>(host), &flag, &loops));
    // The flag is still set, so the routine stays at the second wait and loops remains 0. Clearing
    // the flag lets it through once, and it then leaves the loop.
    world.Step(12);
    EXPECT_EQ(loops, 0);
    flag = false;
    world.Step(12);
    EXPECT_EQ(loops, 1);
    GameObject::Destroy(&host->GetGameObject());
    world.Step(2);  // the owner's life token must not have been released by the routine
}

}  // namespace
