#pragma once

#include <glm/glm.hpp>

namespace engine {

class Component;

// What a UI element hears about one finger (or the mouse acting as one).
struct PointerEvent {
    int pointerId = 0;           // the touch's finger id
    glm::vec2 position{0};       // screen pixels, origin bottom-left
    glm::vec2 delta{0};          // movement since the last event of this pointer
    glm::vec2 pressPosition{0};  // where the finger went down
    bool dragging = false;
};

// Implemented by components that take pointer events. The event system sends a press to the
// nearest handler at or above the topmost hit graphic that WantsPress(), and drags to the
// nearest that WantsDrag(); a click is sent on release when the finger is still over the
// pressed handler and no other handler took the drag.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool WantsPress() const { return true; }
    virtual bool WantsDrag() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
