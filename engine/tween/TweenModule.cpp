/*
 * Creates the tween manager and hands its ownership to the runtime.
 */
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void RegisterTweenModule(Runtime& runtime) {
    runtime.Set(std::make_unique<TweenManager>(runtime));
}

}  // namespace engine
