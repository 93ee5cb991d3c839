/*
 * Translates gameplay requests into animator parameters and passes animation events back as
 * callbacks. State requests record CurrentState and write it to the animator at once, but the
 * trigger that acts on it is held back while an action runs. DoAction times the action and, at its
 * end, replays the latest state, so changes requested meanwhile take effect then. IsDoingAction is
 * the shared guard: Landing, Jump and Action give up while it is set.
 */
#include "game/player/graphic/CharacterAnimatorQv.h"

#include <algorithm>

#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
constexpr const char* kMoveSpeed = "MoveSpeed";
constexpr const char* kState = "State";
constexpr const char* kChangeState = "ChangeState";
constexpr const char* kJump = "Jump";
constexpr const char* kLanding = "Landing";
constexpr const char* kLandingType = "LandingType";
constexpr const char* kClimb = "Climb";
constexpr const char* kAction = "Action";
constexpr const char* kActionType = "ActionType";
constexpr const char* kVehicleType = "VehicleType";
constexpr const char* kCarryType = "CarryType";
}  // namespace

void CharacterAnimatorQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("actionTime", actionTime);
    v("animator", animator);
    v("eventTrigger", eventTrigger);
}

void CharacterAnimatorQv::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!eventTrigger) {
        eventTrigger = GetComponent<engine::AnimationEventRelay>();
        if (!eventTrigger) eventTrigger = GetGameObject().AddComponent<engine::AnimationEventRelay>();
    }
    engine::AnimationEventRelay* relay = eventTrigger.Get();
    // The handlers look up the callback fields when an event fires, so one registration serves
    // every later Climb and Action, and clearing a field silences its event.
    relay->Register("climb", [this] {
        if (OnClimbStep) OnClimbStep();
    });
    relay->Register("Action", [this] {
        if (OnActionTriggered) OnActionTriggered();
    });
    relay->Register("StartAction", [this] {
        if (OnStartActionTriggered) OnStartActionTriggered();
    });
}

// A leftover IsDoingAction would keep blocking actions, jumps and landings, since the routine that
// clears it may no longer be running.
void CharacterAnimatorQv::OnEnable() {
    // Back from the pool or a deactivation: an action that was cut short must not call into
    // whoever started it.
    IsDoingAction = false;
    OnActionTriggered = nullptr;
    OnStartActionTriggered = nullptr;
}

void CharacterAnimatorQv::Update() {
    // At rate 5 a 0.02 s frame gives 0.1: from 0 toward 4 the speed becomes 0.4, then 0.76. Frames
    // of 0.2 s or more reach the target at once.
    float t = std::clamp(changeMoveSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    moveSpeed += (targetMoveSpeed - moveSpeed) * t;
    if (auto* a = animator.Get()) a->SetFloat(kMoveSpeed, moveSpeed);
}

void CharacterAnimatorQv::SetState(AnimationState state) {
    CurrentState = state;
    if (auto* a = animator.Get()) a->SetInteger(kState, static_cast<int>(state));
}

void CharacterAnimatorQv::SwitchState(AnimationState state) {
    SetState(state);
    if (IsDoingAction) return;
    if (auto* a = animator.Get()) a->SetTrigger(kChangeState);
}

void CharacterAnimatorQv::ChangeState(AnimationState state) {
    if (state != CurrentState) SwitchState(state);
}

void CharacterAnimatorQv::ChangeVehicle(VehicleType type) {
    if (auto* a = animator.Get()) a->SetInteger(kVehicleType, static_cast<int>(type));
    // Fires the trigger again although the state is the same, which ChangeState would skip.
    SwitchState(CurrentState);
}

void CharacterAnimatorQv::ChangeCarryType(CarryType type) {
    CarryingType = type;
    if (auto* a = animator.Get()) a->SetInteger(kCarryType, static_cast<int>(type));
    SwitchState(CurrentState);
}

void CharacterAnimatorQv::Landing(LandingType type) {
    if (IsDoingAction) return;
    if (CarryingType == CarryType::CarryAnimal || CarryingType == CarryType::FlashLight) return;
    // SetState rather than SwitchState, so that "Landing" is the only trigger fired. The early
    // returns above leave CurrentState untouched.
    SetState(AnimationState::Locomotion);
    if (auto* a = animator.Get()) {
        a->SetInteger(kLandingType, static_cast<int>(type));
        a->SetTrigger(kLanding);
    }
}

void CharacterAnimatorQv::Jump() {
    if (IsDoingAction) return;
    SetState(AnimationState::Falling);
    if (auto* a = animator.Get()) a->SetTrigger(kJump);
}

void CharacterAnimatorQv::Climb(Callback onClimbStep) {
    // Stored before the trigger, so the first step event already finds the new callback.
    OnClimbStep = std::move(onClimbStep);
    if (auto* a = animator.Get()) a->SetTrigger(kClimb);
}

void CharacterAnimatorQv::Action(ActionType type, Callback onStart, Callback callback, Callback finish) {
    if (IsDoingAction) return;
    if (!GetGameObject().ActiveInHierarchy()) return;  // no routine could end it
    actioningType = type;
    OnStartActionTriggered = std::move(onStart);
    OnActionTriggered = std::move(callback);
    if (auto* a = animator.Get()) {
        a->SetInteger(kActionType, static_cast<int>(type));
        a->SetTrigger(kAction);
    }
    const auto index = static_cast<size_t>(type);
    // The enum value is the index; with four entries, a type numbered 4 or higher lasts 1 second.
    float seconds = index < actionTime.size() ? actionTime[index] : 1.0f;
    // Set here as well as in DoAction, so the guard holds even before the routine takes its first
    // step.
    IsDoingAction = true;
    actionRoutine_ = StartRoutine(DoAction(seconds, std::move(finish)));
}

engine::Routine CharacterAnimatorQv::DoAction(float seconds, Callback finish) {
    IsDoingAction = true;
    co_await engine::WaitSeconds{seconds};
    // The flag must fall before SwitchState, which would otherwise hold back its trigger.
    IsDoingAction = false;
    OnActionTriggered = nullptr;
    OnStartActionTriggered = nullptr;
    SwitchState(CurrentState);
    // Comes last because finish may start another Action; clearing the callbacks or the flag after
    // it would wipe out what that new action had just set.
    if (finish) finish();
}
