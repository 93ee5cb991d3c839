#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Relays the named events of the animation playing on its object ("Hit", "Action",
// "StartAction"...) to callbacks registered under those names. Sits beside the Animator; the
// animator delivers each event through OnAnimationEvent, which patches it through.
class AnimationEventTrigger : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Adds `callback` under `eventName`; it runs on every such event until the returned token
    // is reset or destroyed (UnregisterEvent), or the events are cleared.
    [[nodiscard]] engine::Subscription RegisterEvent(const std::string& eventName, Callback callback);
    // Removes the callback the token stands for.
    static void UnregisterEvent(engine::Subscription& token) { token.Reset(); }
    // Removes every callback of every name.
    void ClearEvents();
    // Runs the callbacks registered under `eventName`, if any.
    void PatchEvent(std::string_view eventName);

    void OnAnimationEvent(std::string_view name) override { PatchEvent(name); }

private:
    std::map<std::string, std::unique_ptr<engine::Event<>>, std::less<>> events_;
};
