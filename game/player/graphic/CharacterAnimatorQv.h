#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/graphic/CharacterTypes.h"

namespace engine {
class Animator;
class AnimationEventRelay;
}  // namespace engine

// The game's front to the engine animator of a character model: maps states, landings, jumps,
// climbs, actions, vehicle and carry kinds onto the animator parameters ("MoveSpeed", "State",
// "ChangeState", "Jump", "Landing", "LandingType", "Climb", "Action", "ActionType",
// "VehicleType", "CarryType") and turns the animation events "climb", "Action" and
// "StartAction" into callbacks. Lives on the model's root beside the Animator and the
// AnimationEventRelay. Monsters and trap characters subclass it.
class CharacterAnimatorQv : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // "State" = state, without the change trigger.
    virtual void SetState(AnimationState state);
    // SetState, then fires "ChangeState" unless an action runs (the action's end fires it).
    virtual void SwitchState(AnimationState state);
    // SwitchState only when `state` differs from CurrentState.
    virtual void ChangeState(AnimationState state);
    // "VehicleType" = type, then SwitchState(CurrentState).
    virtual void ChangeVehicle(VehicleType type);
    // CarryingType = type, "CarryType" = type, then SwitchState(CurrentState).
    virtual void ChangeCarryType(CarryType type);
    // Ignored while an action runs or while carrying an animal or a flash light; else state
    // Locomotion, "LandingType" = type and the "Landing" trigger.
    virtual void Landing(LandingType type);
    // Ignored while an action runs; else state Falling and the "Jump" trigger.
    virtual void Jump();
    // Fires "Climb"; `onClimbStep` runs on each "climb" event of the animation.
    virtual void Climb(Callback onClimbStep);
    // Ignored while an action runs (no parameter change, no callbacks), and on an inactive
    // model (nothing could end the action). Else "ActionType" and the "Action" trigger; the
    // action then lasts actionTime[type] seconds of game time, after which the current state is
    // switched again and `finish` runs. `onStart` runs on the animation's "StartAction" event,
    // `callback` on its "Action" event, while the action lasts.
    virtual void Action(ActionType type, Callback onStart, Callback callback, Callback finish);
    // The wanted "MoveSpeed"; the written value eases toward it each frame.
    void SetSpeed(float speed) { targetMoveSpeed = speed; }

    AnimationState CurrentState = AnimationState::Locomotion;
    CarryType CarryingType = CarryType::Normal;
    bool IsDoingAction = false;
    ActionType actioningType = ActionType::Attack;

    // Authored.
    std::vector<float> actionTime{1, 1, 1, 1};              // [s] per ActionType
    static constexpr float changeMoveSpeed = 5;             // easing rate of "MoveSpeed" [1/s]
    engine::Ref<engine::Animator> animator;                 // found on this object when not set
    engine::Ref<engine::AnimationEventRelay> eventTrigger;  // found (or added) on this object

    float moveSpeed = 0;
    float targetMoveSpeed = 0;
    Callback OnClimbStep, OnActionTriggered, OnStartActionTriggered;

    engine::Animator* GetAnimator() const { return animator.Get(); }

protected:
    engine::Routine DoAction(float seconds, Callback finish);

private:
    engine::RoutineHandle actionRoutine_;
};
