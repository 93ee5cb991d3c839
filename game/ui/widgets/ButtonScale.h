#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace KeloExtension::GUI {

// A screen button that shrinks toward zoomInScale while a finger holds it and plays the click
// sound. Its scaled element is the target graphic's object with a colour-tint transition,
// otherwise its own object (author it with "transition": "ColorTint" or "None"; the engine's
// "Scale" transition would scale twice). Base of the touch-control buttons.
class ButtonScale : public engine::Selectable {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerClick(const engine::PointerEvent& e) override;
    // A click as if pressed (scripts, keyboard shortcuts); ignored when not interactable.
    void Click();

    engine::Event<>& OnClick() { return onClick_; }

    bool muteClickSound = false;
    bool isPressed = false;
    float zoomInScale = 0.9f;
    float zoomSpeed = 0.5f;  // share of the remaining scale change applied per frame
    std::function<void()> OnPointerDownCallback;
    // Every click of any ButtonScale, with the button object's name.
    static inline std::function<void(const std::string&)> OnClickButtonCallback;

private:
    engine::Event<> onClick_;
};

}  // namespace KeloExtension::GUI
