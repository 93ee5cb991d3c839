/*
 * Steps the registered animators whenever the animation stage runs, through a hook that the
 * constructor installs and that hands the frame's delta time to Update.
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
    // The hook's lambda holds `this`, so it has to go before the object does.
    runtime_.RemoveStageHook(hook_);
}

void AnimationSystem::Add(Animator& animator) {
    animators_.Add(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    animators_.Remove(&animator);
}

void AnimationSystem::Update(float dt) {
    // An animation event may disable, destroy or create animators: the registry allows it.
    animators_.ForEach([dt](Animator& a) { a.Advance(dt); });
}

}  // namespace engine
