/*
 * Plays an Animator on a small rig in a stepped world and checks its states, blends, events and
 * the pose it writes to the bones. The fixture writes JSON clips and a controller to a temporary
 * folder, points the resource root there, builds the rig and assigns the controller. The tests
 * then set parameters, advance the world in frames of 1/60 s, and read back state info, bone
 * transforms and event counts. Expected numbers follow from the clip lengths and keys in the
 * fixture, so changing those means recomputing the tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/EngineModules.h"
#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class EventCounter final : public Component {
public:
    // Reading a missing name through operator[] inserts it with 0, so a test can ask for an event
    // that did not fire.
    std::map<std::string, int> counts;
    void OnAnimationEvent(std::string_view name) override { ++counts[std::string(name)]; }
};

// A rig (root > Hips > Arm) with an animator, and a controller whose assets live in a temp root.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // The loopEnd event sits exactly on the loop boundary, where a pass could drop it or fire
        // it twice.
        dir.Write("Anim/Idle.json", R"({"type": "AnimationClip", "length": 1, "loop": true,
            "curves": [{"path": "Hips", "property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}],
            "events": [{"time": 0.5, "name": "step"}, {"time": 1, "name": "loopEnd"}]})");
        dir.Write("Anim/Jump.json", R"({"type": "AnimationClip", "length": 0.5,
            "curves": [{"path": "Hips", "property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 2, 0]}]},
                       {"path": "Arm", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]}],
            "events": [{"time": 0.5, "name": "land"}]})");
        // Has no curves, only events at the very first and very last instant of a clip that does
        // not loop.
        dir.Write(
            "Anim/Dead.json",
            R"({"type": "AnimationClip", "length": 0.3, "events": [{"time": 0, "name": "fall"}, {"time": 0.3, "name": "dead"}]})");
        // Both keys hold Hips at height 1, so in a blend the height reads directly as this clip's
        // weight.
        dir.Write("Anim/Run.json", R"({"type": "AnimationClip", "length": 0.5, "loop": true,
            "curves": [{"path": "Hips", "property": "Position", "keys": [{"time": 0, "value": [0, 1, 0]}, {"time": 0.5, "value": [0, 1, 0]}]}],
            "events": [{"time": 0.25, "name": "footstep"}]})");
        // Locomotion leaves for Jump only when the trigger and State == 1 hold together. Jump
        // returns by itself once its clip has played through. Move lists its motions with the
        // higher threshold first, so the blend cannot count on ascending order in the asset.
        dir.Write("Anim/Player.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "Jump", "type": "Trigger"}, {"name": "State", "type": "Int"}, {"name": "MoveSpeed", "type": "Float", "defaultFloat": 1}],
            "layers": [{"name": "Base", "defaultState": "Locomotion", "states": [
                {"name": "Locomotion", "clip": "@Anim/Idle", "speedParameter": "MoveSpeed", "transitions": [
                    {"to": "Jump", "duration": 0, "conditions": [{"parameter": "Jump", "mode": "If"}, {"parameter": "State", "mode": "Equals", "threshold": 1}]}]},
                {"name": "Jump", "clip": "@Anim/Jump", "transitions": [{"to": "Locomotion", "hasExitTime": true, "exitTime": 1, "duration": 0.25}]},
                {"name": "Dead", "clip": "@Anim/Dead"},
                {"name": "Move", "blendParameter": "MoveSpeed", "motions": [{"clip": "@Anim/Run", "threshold": 1}, {"clip": "@Anim/Idle", "threshold": 0}]}],
              "anyStateTransitions": [{"to": "Dead", "duration": 0, "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 3}]}]}]})");
        // The root has to point at the temporary folder before the controller is loaded by its
        // relative name below.
        world.runtime.GetResources().SetRoot(dir.Path());
        root = &GameObject::Create("Model");
        hips = &GameObject::Create("Hips", &root->GetTransform());
        arm = &GameObject::Create("Arm", &hips->GetTransform());
        animator = root->AddComponent<Animator>();
        counter = root->AddComponent<EventCounter>();
        animator->SetController(Resources::Load<AnimatorController>("Anim/Player"));
    }
    bool InState(std::string_view name) const {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(name);
    }

    testing_support::TempDir dir;
    testing_support::TestWorld world;
    GameObject* root;
    GameObject* hips;
    GameObject* arm;
    Animator* animator;
    EventCounter* counter;
};

TEST_F(AnimatorTest, TriggerTransitionWaitsForTheIntConditionAndConsumesTheTrigger) {
    world.Step(6);
    animator->SetTrigger("Jump");
    world.Step(3);
    EXPECT_TRUE(InState("Locomotion"));
    EXPECT_TRUE(animator->GetBool("Jump"));  // still armed
    animator->SetInteger("State", 1);
    world.Step(1);
    EXPECT_TRUE(InState("Jump"));
    EXPECT_FALSE(animator->GetBool("Jump"));
    // One second covers the 0.5 s jump and the 0.25 s blend back. State is still 1, so a trigger
    // left armed would start a second jump here.
    world.Step(60);
    EXPECT_TRUE(InState("Locomotion"));  // the trigger did not fire twice
}

TEST_F(AnimatorTest, ExitTimeBlendsBackAtTheEndOfTheClip) {
    animator->SetInteger("State", 1);
    animator->SetTrigger("Jump");
    world.Step(1);
    ASSERT_TRUE(InState("Jump"));
    // 24 frames are 0.4 s, and the curve rises 2 units in 0.5 s, giving 0.4 / 0.5 * 2 = 1.6. One
    // frame is worth about 0.067, so the tolerance of 0.05 also catches an error of a single
    // frame.
    world.Step(24);  // 0.4 s into the jump
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(hips->GetTransform().LocalPosition().y, 1.6f, 0.05f);
    // 31 frames since entering the state are about 0.517 s. While the blend runs, Jump stays the
    // current state and Locomotion is reported as the next one.
    world.Step(7);  // past 0.5 s
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Locomotion"));
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(arm->GetTransform().LocalRotation())), 90, 1);
    world.Step(16);  // the 0.25 s blend is over
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Locomotion"));
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndOnTheLastFrame) {
    world.Step(192);  // 3.2 s of the looping idle
    // In 3.2 s the event at 0.5 passes at 0.5, 1.5 and 2.5 s, and the one at 1 passes at 1, 2 and
    // 3 s. The remaining 0.2 s puts Hips at x = 0.2.
    EXPECT_EQ(counter->counts["step"], 3);
    EXPECT_EQ(counter->counts["loopEnd"], 3);
    EXPECT_NEAR(hips->GetTransform().LocalPosition().x, 0.2f, 0.02f);

    animator->SetFloat("MoveSpeed", 2);  // the state's speed parameter doubles the rate
    // One second at double rate moves the clip from 3.2 to 5.2 s, passing the step event at 3.5
    // and 4.5: 3 + 2 = 5.
    world.Step(60);
    EXPECT_EQ(counter->counts["step"], 5);

    int relayed = 0;
    root->AddComponent<AnimationEventRelay>()->Register("dead", [&] { ++relayed; });
    animator->SetInteger("State", 3);  // any-state transition into the non-looping death clip
    // Two seconds is far beyond the 0.3 s clip, and State stays 3 throughout. The counts of 1 show
    // that neither the clip's end nor the still true any-state condition fires the events again.
    world.Step(120);
    EXPECT_TRUE(InState("Dead"));
    EXPECT_EQ(counter->counts["fall"], 1);
    EXPECT_EQ(counter->counts["dead"], 1);
    EXPECT_EQ(relayed, 1);
}

TEST_F(AnimatorTest, PlayAndCrossFadeSwitchStatesDirectly) {
    animator->Play("Dead");
    world.Step(1);
    EXPECT_TRUE(InState("Dead"));
    // The duration is in seconds. Taken as a fraction of the 0.3 s Dead clip, the fade would be
    // over after 0.15 s and the check at 15 frames (0.25 s) would fail.
    animator->CrossFade("Jump", 0.5f);
    world.Step(15);
    EXPECT_TRUE(animator->IsInTransition(0));
    world.Step(16);
    EXPECT_TRUE(InState("Jump"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).nameHash, StringToHash("Jump"));
}

TEST_F(AnimatorTest, BlendStateMixesItsMotionsByTheParameter) {
    animator->Play("Move");
    animator->SetFloat("MoveSpeed", 0.25f);  // also the speed parameter of Locomotion only
    world.Step(1);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // At 0.25 between the thresholds 0 and 1, Run weighs 0.25 and Idle 0.75, so the state lasts
    // 0.125 + 0.75 = 0.875 s. Both motions are sampled at the same normalized time, which the
    // check on x relies on.
    EXPECT_NEAR(info.length, 0.25f * 0.5f + 0.75f * 1.0f, 1e-4f);
    glm::vec3 p = hips->GetTransform().LocalPosition();
    EXPECT_NEAR(p.y, 0.25f, 1e-4f);                          // a quarter of the run's height
    EXPECT_NEAR(p.x, 0.75f * (info.normalizedTime), 1e-3f);  // three quarters of the idle's slide

    animator->SetFloat("MoveSpeed", 1);  // all run: its footsteps, not the idle's steps
    counter->counts.clear();
    world.Step(60);
    // One second holds two passes of the 0.5 s run clip, with one footstep each.
    EXPECT_EQ(counter->counts["footstep"], 2);
    EXPECT_EQ(counter->counts["step"], 0);
    EXPECT_NEAR(hips->GetTransform().LocalPosition().y, 1, 1e-4f);
}

}  // namespace
