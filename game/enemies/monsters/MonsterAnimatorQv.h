#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
}
class AnimationEventTrigger;

// What a monster is doing, as the animator's integer "State".
enum class MonsterAnimationState { Idle = 0, Move = 1, Eat = 2, Hungry = 3 };
ENGINE_ENUM(MonsterAnimationState, {"Idle", 0}, {"Move", 1}, {"Eat", 2}, {"Hungry", 3});

// The game's front to a monster's animator (the hungry monster, the goo boss): states through
// "State" + "ChangeState", an attack through "Attack" whose blow lands at the animation's "Hit"
// event, and the full cheer through "Complete". Sits beside the Animator and an
// AnimationEventTrigger on the model.
class MonsterAnimatorQv : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    void ChangeState(MonsterAnimationState state);
    // Plays the attack: `hit` at the animation's "Hit" event, `finish` 1 s of real time after
    // the start whatever the clip's length. Each attack lands its hit once: a hit that the
    // animation never delivered (a clip without the event, a model switched off) lands just
    // before `finish`, so nothing waits on a blow that never comes.
    void Attack(Callback hit, Callback finish);
    void Complete();

    static constexpr float AttackTime = 1;  // [s] real time from an attack to its finish

    engine::Ref<engine::Animator> animator;          // found on this object when not set
    engine::Ref<AnimationEventTrigger> trigger;      // found on this object when not set
    Callback OnHit;                                  // the pending hit of the current attack

private:
    void OnHitCallback();

    int stateKH_ = 0, changeStateKH_ = 0, attackKH_ = 0, completeKH_ = 0;
    engine::Subscription hitEvent_;
    engine::Tween finishCall_;
};
