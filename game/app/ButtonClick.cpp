/*
 * Gives callers one way to listen to or trigger a click on either of two button classes, found by
 * dynamic cast from Selectable.
 */
#include "game/app/ButtonClick.h"

#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "game/ui/widgets/ButtonScale.h"

namespace KeloExtension::GUI {

engine::Subscription ButtonClick::Subscribe(engine::Selectable* button, std::function<void()> fn) {
    if (auto* scale = dynamic_cast<ButtonScale*>(button)) return scale->OnClick().Subscribe(std::move(fn));
    if (auto* plain = dynamic_cast<engine::Button*>(button)) return plain->OnClick().Subscribe(std::move(fn));
    // Reached for null or another kind of selectable: fn is dropped and the subscription is empty.
    return {};
}

bool ButtonClick::Press(engine::Selectable* button) {
    // A disabled or non-interactable button refuses the press; true means Click was called.
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    if (auto* scale = dynamic_cast<ButtonScale*>(button)) {
        scale->Click();
        return true;
    }
    if (auto* plain = dynamic_cast<engine::Button*>(button)) {
        plain->Click();
        return true;
    }
    return false;
}

}  // namespace KeloExtension::GUI
