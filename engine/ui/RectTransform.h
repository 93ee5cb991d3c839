#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, placed inside its parent's rectangle (canvas units: pixels
// of the canvas's reference resolution, y up). The element's own Transform supplies its local
// scale (x, y) and its rotation about Z; its position is ignored.
//  size = parentSize * (anchorMax - anchorMin) + sizeDelta
//  pivot position = parent rect min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// The local space of an element has its origin at its pivot.
class RectTransform final : public Behaviour {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};
    glm::vec2 sizeDelta{100, 100};

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Edges relative to the anchors: offsetMin = lower-left corner, offsetMax = upper-right.
    glm::vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min, anchorMax = max; }
    // Stretches to fill the parent with the given insets.
    void Stretch(glm::vec2 insetMin = glm::vec2(0), glm::vec2 insetMax = glm::vec2(0));

    // The rectangle in local space: x, y (lower-left, relative to the pivot), width, height.
    glm::vec4 Rect() const;
    // The rectangle it has inside a parent rectangle of `parentSize`.
    glm::vec4 RectIn(glm::vec2 parentSize) const;
    glm::vec2 Size() const { return {Rect().z, Rect().w}; }
    // Local space to screen pixels (origin bottom-left), through every parent and the canvas
    // scale. Computed on each call, once per level above.
    glm::mat3 LocalToScreen() const;
    // LocalToScreen and Rect in one pass up the tree.
    void Place(glm::mat3& matrix, glm::vec4& rect) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // Screen-space bounds (axis-aligned) of the rectangle: x, y, w, h.
    glm::vec4 ScreenBounds() const;
    // The canvas this element belongs to, or null.
    Canvas* GetCanvas() const;
    // The nearest RectTransform above this one, or null.
    RectTransform* ParentRect() const;

    // Geometry helpers also used by the UI's draw and hit passes.
    static glm::mat3 Compose(const glm::mat3& parent, glm::vec4 parentRect, const RectTransform& child);
};

// Screen point to a point in `rect`'s local space (null rect = none). Always succeeds for
// overlay canvases; the bool exists for the camera-canvas case.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local);

}  // namespace engine
