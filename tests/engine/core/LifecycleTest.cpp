/*
 * Pins down when component hooks run as objects are created, stepped, switched on and off, and
 * destroyed. Recorder writes one line per hook into a shared journal, and the tests compare that
 * journal after stepping a TestWorld by a chosen number of frames of a chosen length. A frame
 * length of 0.0 gives a frame without fixed steps, which keeps FixedUpdate lines out of the
 * expected lists. Tests often clear the journal midway, so that the next comparison covers one
 * phase alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Shared by the tests of this file, so SetUp has to empty it or lines from an earlier test would
// show up in the next comparison.
std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    std::string tag = "r";
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void FixedUpdate() override { journal.push_back(tag + ".FixedUpdate"); }
    void LateUpdate() override { journal.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

// A lower execution order runs first: -10 puts this ahead of plain recorders, even those added
// before it.
class Early : public Recorder {
public:
    int ExecutionOrder() const override { return -10; }
};

class Idle : public Component {};

// Adds a recorder to its own object from Update, once.
class Spawner : public Behaviour {
public:
    bool done = false;
    void Update() override {
        // Without this guard each frame would add one more recorder and the second frame's journal
        // would not match.
        if (done) return;
        done = true;
        GetGameObject().AddComponent<Recorder>();
        journal.push_back("spawned");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    TestWorld world;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    world.Step(1, 0.02);  // exactly one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    journal.clear();
    GameObject::Destroy(&go);
    EXPECT_TRUE(journal.empty()) << "destroy is deferred to the end of the frame";
    // Destroy only marked the object, so this frame still gives it Update and LateUpdate before
    // OnDisable and OnDestroy close it.
    world.Step(1, 0.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Recorder>()->tag = "first";
    go.AddComponent<Early>()->tag = "early";
    go.AddComponent<Recorder>()->tag = "second";
    // Uses up the Start hooks, so the frame measured below holds nothing but Update and
    // LateUpdate.
    world.Step();
    journal.clear();
    world.Step(1, 0.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Update", "first.Update", "second.Update", "early.LateUpdate",
                                                 "first.LateUpdate", "second.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("a").AddComponent<Spawner>();
    world.Step(1, 0.0);
    // The recorder's Awake and OnEnable run inside AddComponent, hence before "spawned". Its
    // Start, Update and LateUpdate are held back together until the next frame, so Update cannot
    // come before Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable", "spawned"}));
    journal.clear();
    world.Step(1, 0.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndActivationAwakensOnce) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.GetTransform());
    // Has to come before AddComponent: on an active object the recorder would awake at once.
    child.SetActive(false);
    child.AddComponent<Recorder>();
    EXPECT_TRUE(journal.empty()) << "an inactive object is not awoken";
    child.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    journal.clear();
    // Switching the parent off changes ActiveInHierarchy of the child but leaves its own flag set,
    // so the child comes back with the parent. Awake has already run by then, which leaves
    // OnEnable alone on the way back.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
    auto* r = GameObject::Create("a").AddComponent<Recorder>();
    // Disabled before its first frame, so Start stays pending through three frames instead of
    // being skipped for good.
    r->SetEnabled(false);
    world.Step(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 0);
    r->SetEnabled(true);
    world.Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Start"), 1);
}

TEST_F(LifecycleTest, RefReadsEmptyOnceDestroyed) {
    GameObject& go = GameObject::Create("a");
    auto* r = go.AddComponent<Recorder>();
    Ref<GameObject> objectRef(&go);
    Ref<Recorder> componentRef(r);
    GameObject::Destroy(&go);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    EXPECT_TRUE(go.IsDestroying());
    // Ends the frame and with it the object; go and r must not be used past this point, only the
    // two refs. Destroying the object empties the ref to its component as well.
    world.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(componentRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject& go = GameObject::Create("a");
    auto* r = go.AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    GameObject::Destroy(r);
    world.Step(1, 0.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go.GetComponent<Transform>(), nullptr);
}

TEST_F(LifecycleTest, ShuffledStartOrderIsSeededAndComplete) {
    // Runs one complete world per seed and returns copies of the Start lines, so the result stays
    // valid after that world is gone. Eight recorders allow 40320 orders, which makes an
    // accidental match between two seeds very unlikely.
    auto order = [](uint64_t seed) {
        journal.clear();
        TestWorld w;
        w.runtime.SetShuffleStartOrder(true, seed);
        GameObject& go = GameObject::Create("a");
        for (int i = 0; i < 8; ++i) go.AddComponent<Recorder>()->tag = std::to_string(i);
        // Drops the Awake and OnEnable lines from setup; the shuffle is judged by Start alone.
        journal.clear();
        w.Step(1, 0.0);
        std::vector<std::string> starts;
        for (auto& line : journal) {
            if (line.ends_with(".Start")) starts.push_back(line);
        }
        return starts;
    };
    auto a = order(1), b = order(1), c = order(2);
    EXPECT_EQ(a.size(), 8u);
    EXPECT_EQ(a, b) << "same seed, same order";
    EXPECT_NE(a, c) << "another seed gives another order";
}

TEST_F(LifecycleTest, FindersSeeActiveObjectsAndInterfaces) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.GetTransform());
    child.SetTag("Player");
    auto* r = child.AddComponent<Recorder>();
    root.AddComponent<Idle>();
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(r->GetComponentInParent<Idle>(), root.GetComponent<Idle>());
    EXPECT_EQ(world.runtime.FindWithTag("Player"), &child);
    // Idle derives from Component and not from Behaviour, so the recorder is the one object that
    // fits.
    EXPECT_EQ(world.runtime.FindObjectOfType<Behaviour>(), r) << "found by a base type";
    EXPECT_EQ(root.GetTransform().Find("child"), &child.GetTransform());
    // An inactive object drops out of the tag search and the child search, unless the child search
    // is passed true.
    child.SetActive(false);
    EXPECT_EQ(world.runtime.FindWithTag("Player"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), r);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeWithBoundedCatchUp) {
    int fixed = 0;
    class Counter : public Behaviour {
    public:
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    // The pointer has to be set before the first step, since FixedUpdate dereferences it
    // unchecked.
    GameObject::Create("a").AddComponent<Counter>()->n = &fixed;
    world.Step(1, 0.0);
    world.Step(3, 0.02);
    EXPECT_EQ(fixed, 3);
    // The full second would be 50 fixed steps of 0.02 s; the cap of 0.1 s leaves 0.1 / 0.02 = 5,
    // so the count goes from 3 to 8.
    world.Step(1, 1.0);  // a hitch: at most 0.1 s of catch-up
    EXPECT_EQ(fixed, 3 + 5);
    Time::SetTimeScale(0);
    world.Step(10, 0.02);
    EXPECT_EQ(fixed, 8) << "no fixed steps while game time stands still";
}

}  // namespace
