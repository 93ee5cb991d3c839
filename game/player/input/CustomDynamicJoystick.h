#pragma once

#include <glm/glm.hpp>

#include "engine/ui/Joystick.h"

namespace engine {
class RectTransform;
}

// Moves `rect` so that its pivot lies on the screen point (its parent's rectangle decides the local space;
// nothing happens without a parent rectangle).
void PlaceRectAtScreenPoint(engine::RectTransform& rect, glm::vec2 screen);

// A floating stick: the ring appears where the thumb lands and follows a thumb that slides farther than
// moveThreshold ring radii away.
class CustomDynamicJoystick : public engine::Joystick {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Stores |moveThreshold| and hides the ring.
    void Awake() override;
    // Drag handling without raising the base's pointer-down event (the owner does that).
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // Ring radii; always stored as its absolute value.
    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);

    float moveThreshold = 1;

protected:
    void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius) override;
};
