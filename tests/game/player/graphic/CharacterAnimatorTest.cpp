/*
 * Drives the character's animator front against a controller made of bare parameters, then reads
 * back the numbers and triggers the front writes. The fixture puts the Animator, the event relay
 * and the front on one object, runs one frame and clears the triggers. No transition is defined,
 * so nothing consumes a trigger: once set it stays set until Clear, and tests clear just before
 * the call they measure. Time advances in frames of 1/60 s, and one test feeds the relay by hand
 * in place of the events that clips would send.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameModule.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "support/TestWorld.h"

namespace {

// An animator that only holds the character's parameters (no states), so every value and
// trigger written by the front stays readable.
std::shared_ptr<engine::AnimatorController> ParametersOnly() {
    auto c = std::make_shared<engine::AnimatorController>();
    auto add = [&](const char* name, engine::AnimatorParameterType type) {
        engine::AnimatorParameterDef p;
        p.name = name;
        p.type = type;
        c->parameters.push_back(p);
    };
    using T = engine::AnimatorParameterType;
    add("MoveSpeed", T::Float);
    for (const char* n : {"State", "LandingType", "ActionType", "VehicleType", "CarryType"}) add(n, T::Int);
    for (const char* n : {"ChangeState", "Jump", "Landing", "Climb", "Action"}) add(n, T::Trigger);
    // The layer gets a single named state with no motion or transition added, so the animator has
    // somewhere to rest without using up triggers.
    engine::AnimatorLayerDef layer;
    layer.name = "Base";
    layer.states.push_back(engine::AnimatorStateDef{});
    layer.states.back().name = "Hold";
    c->layers.push_back(layer);
    c->Resolve();
    return c;
}

class CharacterAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGame(world.runtime);
        auto& go = engine::GameObject::Create("Model");
        animator = go.AddComponent<engine::Animator>();
        animator->SetController(ParametersOnly());
        relay = go.AddComponent<engine::AnimationEventRelay>();
        front = go.AddComponent<CharacterAnimatorQv>();
        world.Step();
        // Drops whatever triggers the first frame may have left, so each test starts with none
        // set.
        Clear();
    }
    void Clear() {
        for (const char* t : {"ChangeState", "Jump", "Landing", "Climb", "Action"}) animator->ResetTrigger(t);
    }
    // Reading a trigger as a bool leaves it set, so the same trigger can be checked several times
    // in a row.
    bool Fired(const char* trigger) const { return animator->GetBool(trigger); }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.6 s gives 36 frames even if the
    // product lands just under 36.
    void Seconds(double s) { world.Step(static_cast<int>(s * 60 + 0.5)); }

    testing_support::TestWorld world;
    engine::Animator* animator = nullptr;
    engine::AnimationEventRelay* relay = nullptr;
    CharacterAnimatorQv* front = nullptr;
};

TEST_F(CharacterAnimatorTest, SwitchingStateDuringAnActionWaitsForTheActionsEndToFireTheChange) {
    int finished = 0;
    // One second for every action type puts the end of the action between the two checks below, at
    // 0.5 s and 1.1 s.
    front->actionTime = {1, 1, 1, 1};
    front->Action(ActionType::Attack, nullptr, nullptr, [&] { ++finished; });
    ASSERT_TRUE(front->IsDoingAction);
    Clear();

    front->SwitchState(AnimationState::Falling);
    // The State number is written at once; only the ChangeState trigger is held back until the
    // action ends.
    EXPECT_EQ(animator->GetInteger("State"), 1);
    EXPECT_EQ(front->CurrentState, AnimationState::Falling);
    EXPECT_FALSE(Fired("ChangeState"));

    Seconds(0.5);
    EXPECT_TRUE(front->IsDoingAction);
    EXPECT_FALSE(Fired("ChangeState"));
    EXPECT_EQ(finished, 0);

    Seconds(0.6);
    EXPECT_FALSE(front->IsDoingAction);
    EXPECT_TRUE(Fired("ChangeState"));
    EXPECT_EQ(animator->GetInteger("State"), 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(CharacterAnimatorTest, ASecondActionWhileOneRunsChangesNothingAndRunsNoCallback) {
    std::vector<std::string> calls;
    // Attack uses the first entry, 0.5 s, and Open the 3 s one, so a wait of 0.6 s shows which
    // duration is in force.
    front->actionTime = {0.5f, 0.5f, 3, 0.5f};
    front->Action(
        ActionType::Attack, [&] { calls.push_back("start1"); }, [&] { calls.push_back("hit1"); },
        [&] { calls.push_back("end1"); });
    Clear();
    front->Action(
        ActionType::Open, [&] { calls.push_back("start2"); }, [&] { calls.push_back("hit2"); },
        [&] { calls.push_back("end2"); });
    // ActionType still holds 0, the number of Attack, so the refused call wrote no parameter
    // before giving up.
    EXPECT_EQ(animator->GetInteger("ActionType"), 0);
    EXPECT_FALSE(Fired("Action"));
    EXPECT_EQ(front->actioningType, ActionType::Attack);

    // The animation's events reach the first action's callbacks.
    relay->OnAnimationEvent("StartAction");
    relay->OnAnimationEvent("Action");
    Seconds(0.6);  // the first action's time, not the refused one's 3 s
    EXPECT_EQ(calls, (std::vector<std::string>{"start1", "hit1", "end1"}));
    EXPECT_FALSE(front->IsDoingAction);
}

TEST_F(CharacterAnimatorTest, LandingPlaysUnlessAnActionRunsOrTheHandsCarrySomethingAwkward) {
    struct Case {
        CarryType carry;
        LandingType landing;
        bool action;
        bool plays;
    };
    // The landing type does not decide the outcome here: a hard landing plays with a rocket but
    // not with an animal, and the last row differs from the second only by the running action.
    const Case cases[] = {
        {CarryType::Normal, LandingType::Normal, false, true},
        {CarryType::Normal, LandingType::Hard, false, true},
        {CarryType::Rocket, LandingType::Hard, false, true},
        {CarryType::CarryAnimal, LandingType::Hard, false, false},
        {CarryType::FlashLight, LandingType::Normal, false, false},
        {CarryType::Normal, LandingType::Hard, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "carry " << static_cast<int>(c.carry) << " landing "
                                        << static_cast<int>(c.landing) << " action " << c.action);
        Seconds(1.2);  // any earlier action is over
        front->ChangeCarryType(c.carry);
        // Starting from Falling tells the outcomes apart: a landing that plays moves on to
        // Locomotion, a refused one leaves Falling.
        front->SetState(AnimationState::Falling);
        // No landing type used here has the value -1, so finding it afterwards proves the
        // parameter was not written.
        animator->SetInteger("LandingType", -1);
        if (c.action) front->Action(ActionType::Click, nullptr, nullptr, nullptr);
        // Clearing comes after the action starts, so only triggers set by Landing itself are left
        // to see.
        Clear();
        front->Landing(c.landing);
        EXPECT_EQ(Fired("Landing"), c.plays);
        EXPECT_EQ(animator->GetInteger("LandingType"), c.plays ? static_cast<int>(c.landing) : -1);
        EXPECT_EQ(front->CurrentState, c.plays ? AnimationState::Locomotion : AnimationState::Falling);
    }
}

TEST_F(CharacterAnimatorTest, MoveSpeedEasesTowardItsTargetAndJumpIsRefusedDuringAnAction) {
    front->SetSpeed(1);
    world.Step();
    const float first = animator->GetFloat("MoveSpeed");
    // From 0 toward 1, one frame moves the value by 5/60, about 0.083, instead of jumping to the
    // target.
    EXPECT_NEAR(first, 5.0f / 60.0f, 1e-4f);
    Seconds(2);
    EXPECT_NEAR(animator->GetFloat("MoveSpeed"), 1.0f, 1e-3f);

    front->Action(ActionType::Item, nullptr, nullptr, nullptr);
    Clear();
    front->Jump();
    EXPECT_FALSE(Fired("Jump"));
    // Waits out the item action; the same Jump call is then accepted, and it already sets the
    // state to Falling because a jump ends in a fall.
    Seconds(1.1);
    front->Jump();
    EXPECT_TRUE(Fired("Jump"));
    EXPECT_EQ(animator->GetInteger("State"), static_cast<int>(AnimationState::Falling));
}

}  // namespace
