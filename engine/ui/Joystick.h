#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

enum class JoystickAxis { Both, Horizontal, Vertical };

// An on-screen stick. A finger pressed on its area and dragged gives a vector with each axis in
// -1..1: the offset from the background's centre in units of the background's radius, zero
// inside `deadZone`, clamped to length 1. The handle follows the finger up to `handleRange`
// radii. Releasing resets the vector to zero. Variants (a floating stick that follows the
// thumb) override HandleInput; owners listen to the pointer events.
class Joystick : public Behaviour, public PointerHandler {
public:
    float handleRange = 1;
    float deadZone = 0;
    JoystickAxis axisOptions = JoystickAxis::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> background;  // defaults to this object's rectangle
    Ref<RectTransform> handle;

    void Fields(FieldVisitor& v) override;

    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }
    // The axes, snapped to -1, 0 or 1 when their snap option is on.
    float Horizontal() const;
    float Vertical() const;
    glm::vec2 RawInput() const { return input_; }

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

    Event<const PointerEvent&>& PointerDown() { return onDown_; }
    Event<const PointerEvent&>& Dragged() { return onDrag_; }
    Event<const PointerEvent&>& PointerUp() { return onUp_; }

protected:
    // Turns the finger's offset (in background radii) into the stick's vector. The default
    // applies the dead zone and clamps to length 1.
    virtual void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius);
    RectTransform* Background() const;
    glm::vec2 input_{0};

private:
    float Snap(float value, bool horizontal) const;
    Event<const PointerEvent&> onDown_, onDrag_, onUp_;
};

}  // namespace engine

ENGINE_ENUM(engine::JoystickAxis, {"Both", 0}, {"Horizontal", 1}, {"Vertical", 2});
