/*
 * Registers the animation components and assets under the names used to create them, then gives
 * the runtime its AnimationSystem. An Animator looks that system up in Awake, and without it would
 * not be advanced each frame.
 */
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimationModule(Runtime& runtime) {
    TypeRegistry::RegisterComponent<Animator>("Animator");
    TypeRegistry::RegisterComponent<AnimationEventRelay>("AnimationEventRelay");
    TypeRegistry::RegisterAsset<AnimationClip>("AnimationClip");
    TypeRegistry::RegisterAsset<AnimatorController>("AnimatorController");
    runtime.Set(std::make_unique<AnimationSystem>(runtime));
}

}  // namespace engine
