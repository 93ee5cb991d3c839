#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A button: OnClick() listeners run when a finger is released over it after pressing it.
class Button final : public Selectable {
public:
    Event<>& OnClick() { return onClick_; }
    void OnPointerClick(const PointerEvent& e) override;
    // Raises the click as if pressed (for scripts and keyboard shortcuts); ignored when not
    // interactable.
    void Click();

private:
    Event<> onClick_;
};

}  // namespace engine
