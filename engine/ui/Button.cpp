/*
 * Pointer and scripted clicks share one check before listeners are called.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

void Button::Click() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    onClick_.Raise();
}

}  // namespace engine
