#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Relays the named animation events of its object to callbacks registered by name
// ("AnimationEventRelay"). Every callback under a name runs, in registration order.
class AnimationEventRelay final : public Component {
public:
    void Register(std::string name, std::function<void()> callback);
    void Clear(std::string_view name);
    void OnAnimationEvent(std::string_view name) override;

private:
    std::unordered_map<std::string, std::vector<std::function<void()>>> callbacks_;
};

}  // namespace engine
