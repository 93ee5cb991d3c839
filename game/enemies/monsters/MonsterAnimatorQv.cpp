/*
 * Drives an animator through hashed parameter names and pairs each attack with two callbacks.
 * Awake finds the parts and computes the hashes, so it has to run before the other calls. The
 * pending hit sits in OnHit, where either the animation event or the finish timer may collect it.
 */
#include "game/enemies/monsters/MonsterAnimatorQv.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/util/AnimationEventTrigger.h"

void MonsterAnimatorQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("animator", animator);
    v("trigger", trigger);
}

void MonsterAnimatorQv::Awake() {
    if (!animator) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!trigger) trigger = engine::Ref<AnimationEventTrigger>(GetComponent<AnimationEventTrigger>());
    if (AnimationEventTrigger* t = trigger.Get()) hitEvent_ = t->RegisterEvent("Hit", [this] { OnHitCallback(); });
    stateKH_ = engine::StringToHash("State");
    changeStateKH_ = engine::StringToHash("ChangeState");
    attackKH_ = engine::StringToHash("Attack");
    completeKH_ = engine::StringToHash("Complete");
}

void MonsterAnimatorQv::OnDestroy() {
    hitEvent_.Reset();
    finishCall_.Kill();
}

void MonsterAnimatorQv::ChangeState(MonsterAnimationState state) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->SetInteger(stateKH_, static_cast<int>(state));
    a->SetTrigger(changeStateKH_);
}

void MonsterAnimatorQv::Attack(Callback hit, Callback finish) {
    OnHit = std::move(hit);
    // Only the trigger depends on the animator; without one the timer below still delivers the hit
    // and the finish.
    if (engine::Animator* a = animator.Get()) a->SetTrigger(attackKH_);
    finishCall_ = engine::Tweens::DelayedCall(AttackTime, [this, finish = std::move(finish)] {
                      OnHitCallback();
                      if (finish) finish();
                  }).SetLink(*this);
}

void MonsterAnimatorQv::OnHitCallback() {
    // The callback is taken out and OnHit cleared before the call, so the event and the timer
    // cannot both land it, and a hit that starts another attack keeps its new callback.
    Callback hit = std::move(OnHit);
    OnHit = nullptr;
    if (hit) hit();
}

void MonsterAnimatorQv::Complete() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(completeKH_);
}
