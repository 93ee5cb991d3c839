/*
 * Converts a finger position into a stick vector. A press is handled as a first drag, which stores
 * the offset in input_, lets HandleInput adjust it, and then places the handle. The axis getters
 * read input_ on demand and snap only their result, so the stored vector and the handle stay
 * unsnapped.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("handleRange", handleRange);
    v("deadZone", deadZone);
    v("axisOptions", axisOptions);
    v("snapX", snapX);
    v("snapY", snapY);
    v("background", background);
    v("handle", handle);
}

RectTransform* Joystick::Background() const {
    if (RectTransform* b = background.Get()) return b;
    return GetComponent<RectTransform>();
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    // Runs first so that PointerDown listeners already see the new vector; Dragged is therefore
    // raised before PointerDown.
    OnDrag(e);
    onDown_.Raise(e);
}

void Joystick::OnDrag(const PointerEvent& e) {
    RectTransform* bg = Background();
    if (!bg) return;
    glm::vec4 r = bg->Rect();
    // Each axis has its own radius; the floor avoids dividing by zero on an empty rectangle.
    glm::vec2 radius = glm::max(glm::vec2(r.z, r.w) * 0.5f, glm::vec2(1e-3f));
    glm::vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    input_ = (bg->ScreenToLocal(e.position) - centre) / radius;
    if (axisOptions == JoystickAxis::Horizontal) input_.y = 0;
    if (axisOptions == JoystickAxis::Vertical) input_.x = 0;
    // Measured after the unused axis is cleared, so sideways movement cannot push a single-axis
    // stick out of its dead zone.
    float magnitude = glm::length(input_);
    HandleInput(magnitude, magnitude > 0 ? input_ / magnitude : glm::vec2(0), radius);
    if (RectTransform* h = handle.Get()) h->anchoredPosition = input_ * radius * handleRange;
    onDrag_.Raise(e);
}

void Joystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2) {
    if (magnitude <= deadZone) {
        input_ = glm::vec2(0);
    } else if (magnitude > 1) {
        // Past the rim only direction counts: (1.2, 1.6) has length 2 and becomes (0.6, 0.8).
        input_ = normalised;
    }
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    input_ = glm::vec2(0);
    if (RectTransform* h = handle.Get()) h->anchoredPosition = glm::vec2(0);
    onUp_.Raise(e);
}

void Joystick::OnDisable() {
    // Recentres the stick without raising PointerUp.
    input_ = glm::vec2(0);
    if (RectTransform* h = handle.Get()) h->anchoredPosition = glm::vec2(0);
}

float Joystick::Snap(float value, bool horizontal) const {
    if (value == 0) return 0;
    if (axisOptions != JoystickAxis::Both) return value > 0 ? 1.0f : -1.0f;
    // Within 22.5° of the other axis the value snaps to 0, so diagonals stay diagonals.
    float angle = glm::degrees(
        std::atan2(std::abs(horizontal ? input_.x : input_.y), std::abs(horizontal ? input_.y : input_.x)));
    // For input (0.3, 0.9) the horizontal angle is about 18°, giving 0, and the vertical about
    // 72°, giving 1.
    if (angle < 22.5f) return 0;
    return value > 0 ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const {
    return snapX ? Snap(input_.x, true) : input_.x;
}
float Joystick::Vertical() const {
    return snapY ? Snap(input_.y, false) : input_.y;
}

}  // namespace engine
