#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace engine {
class Selectable;
}

namespace KeloExtension::GUI {

// Wiring of the screens' buttons: a kit button is a ButtonScale, a plain one an engine Button.
class ButtonClick {
public:
    // Subscribes `fn` to the button's click; an empty subscription when `button` is null or of
    // another kind.
    [[nodiscard]] static engine::Subscription Subscribe(engine::Selectable* button, std::function<void()> fn);
    // Clicks the button as a finger would (its sound and listeners); false when it is null, of
    // another kind, inactive or not interactable.
    static bool Press(engine::Selectable* button);
};

}  // namespace KeloExtension::GUI
