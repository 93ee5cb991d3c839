/*
 * Keeps a list of callbacks per event name and, when the animator raises that name, runs them in
 * order; a name without callbacks is ignored.
 */
#include "engine/animation/AnimationEventRelay.h"

namespace engine {

void AnimationEventRelay::Register(std::string name, std::function<void()> callback) {
    // Empty functions are dropped here because calling one would throw.
    if (callback) callbacks_[std::move(name)].push_back(std::move(callback));
}

void AnimationEventRelay::Clear(std::string_view name) {
    callbacks_.erase(std::string(name));
}

void AnimationEventRelay::OnAnimationEvent(std::string_view name) {
    auto it = callbacks_.find(std::string(name));
    if (it == callbacks_.end()) return;
    auto list = it->second;  // a callback may register or clear
    for (auto& fn : list) fn();
}

}  // namespace engine
