/*
 * Keeps one event per name, created at the first registration. Raising a name without an entry
 * does nothing, and clearing empties the events but leaves their map entries in place.
 */
#include "game/util/AnimationEventTrigger.h"

engine::Subscription AnimationEventTrigger::RegisterEvent(const std::string& eventName, Callback callback) {
    std::unique_ptr<engine::Event<>>& event = events_[eventName];
    if (!event) event = std::make_unique<engine::Event<>>();
    return event->Subscribe(std::move(callback));
}

void AnimationEventTrigger::ClearEvents() {
    for (auto& [name, event] : events_) event->Clear();
}

void AnimationEventTrigger::PatchEvent(std::string_view eventName) {
    auto it = events_.find(eventName);
    if (it != events_.end()) it->second->Raise();
}
