/*
 * Holds weak references to the animators that enrol themselves in Awake, and advances them from a
 * hook on the runtime's animation stage.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime.AddStageHook(Stage::Animation, 0, [this] { Update(Time::DeltaTime()); });
}

AnimationSystem::~AnimationSystem() {
    // The hook's lambda captures this, so it must not outlive the system.
    runtime_.RemoveStageHook(hook_);
}

void AnimationSystem::Add(Animator& animator) {
    for (auto& a : animators_) {
        // A second entry would advance the animator twice per frame.
        if (a.Get() == &animator) return;
    }
    animators_.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return a.Raw() == &animator; });
}

void AnimationSystem::Update(float dt) {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    auto snapshot = animators_;  // an event may add or remove animators
    for (auto& a : snapshot) {
        Animator* animator = a.Get();
        // Checked at its own turn, because an earlier animator's event may have destroyed or
        // disabled this one.
        if (animator && animator->IsActiveAndEnabled()) animator->Advance(dt);
    }
}

}  // namespace engine
