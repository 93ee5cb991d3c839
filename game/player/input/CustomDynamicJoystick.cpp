/*
 * Implements a floating stick whose ring is placed under the thumb on a press, trails it when it
 * slides too far and is hidden on release. PlaceRectAtScreenPoint does the placing and is shared
 * with ControlPositionJoyStick, which moves the whole stick with it.
 */
#include "game/player/input/CustomDynamicJoystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void PlaceRectAtScreenPoint(engine::RectTransform& rect, glm::vec2 screen) {
    engine::RectTransform* parent = rect.ParentRect();
    if (!parent) return;
    glm::vec2 local(0);
    engine::ScreenPointToLocalPointInRectangle(*parent, screen, local);
    glm::vec4 r = parent->Rect();
    glm::vec2 anchor = glm::mix(rect.anchorMin, rect.anchorMax, rect.pivot);
    // anchoredPosition counts from the anchor point, not from the parent's origin. With a parent
    // rectangle at (-100, -50) sized 200 by 100 and anchors at (0, 0), the reference is (-100,
    // -50), so local (10, 20) gives (110, 70).
    glm::vec2 reference = glm::vec2(r.x, r.y) + glm::vec2(r.z, r.w) * anchor;
    rect.anchoredPosition = local - reference;
}

void CustomDynamicJoystick::Fields(engine::FieldVisitor& v) {
    Joystick::Fields(v);
    v("moveThreshold", moveThreshold);
}

void CustomDynamicJoystick::SetMoveThreshold(float value) {
    moveThreshold = std::abs(value);
}

namespace {
// The ring is a separate element only when authored so; a stick whose ring is its own rectangle stays
// visible.
engine::RectTransform* SeparateRing(const engine::Joystick& stick, engine::RectTransform* ring) {
    return ring && ring != stick.GetComponent<engine::RectTransform>() ? ring : nullptr;
}
}  // namespace

void CustomDynamicJoystick::Awake() {
    // Passes the loaded value through the setter, so -1.5 becomes 1.5.
    SetMoveThreshold(moveThreshold);
    if (engine::RectTransform* ring = SeparateRing(*this, Background()))
        ring->GetGameObject().SetActive(false);
}

void CustomDynamicJoystick::OnPointerDown(const engine::PointerEvent& e) {
    if (engine::RectTransform* ring = SeparateRing(*this, Background())) {
        PlaceRectAtScreenPoint(*ring, e.position);
        ring->GetGameObject().SetActive(true);
    }
    Joystick::OnPointerDown(e);
}

void CustomDynamicJoystick::OnPointerUp(const engine::PointerEvent& e) {
    if (engine::RectTransform* ring = SeparateRing(*this, Background()))
        ring->GetGameObject().SetActive(false);
    Joystick::OnPointerUp(e);
}

void CustomDynamicJoystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius) {
    if (magnitude > moveThreshold) {
        if (engine::RectTransform* ring = Background()) {
            // Moves the ring by the excess alone: threshold 1, magnitude 1.25 and radius 100 shift
            // it 25 units towards the thumb.
            ring->anchoredPosition += normalised * (magnitude - moveThreshold) * radius;
        }
    }
    Joystick::HandleInput(magnitude, normalised, radius);
}
