#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class Texture;
class RectTransform;

struct UiVertex {
    glm::vec2 position;  // element local space (canvas units, origin at the pivot)
    glm::vec2 uv;
    glm::vec4 color;
};

// Triangles of one element, three vertices each, all from one texture.
struct UiGeometry {
    const Texture* texture = nullptr;
    std::vector<UiVertex> triangles;
    void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
    // Sum of the triangles' areas (canvas units²).
    float Area() const;
};

// Something drawn on a canvas (an image or a text). Needs a RectTransform on its object.
// raycastTarget makes it catch pointers (and block the elements below); raycastPadding widens
// the area that catches them beyond the drawn rectangle, so a small icon button gets a
// fingertip-sized target without looking bigger.
class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    float raycastPadding = 0;  // [canvas units] added on each side of the hit area
    // When set, a pointer inside the hit area hits only where this answers true (a hole in an
    // overlay lets touches through to what lies beneath). Set by code, not authored.
    std::function<bool(glm::vec2 screen)> raycastFilter;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    // Builds this element's triangles for `rect` (local space: x, y, w, h). Reads nothing but
    // the rectangle, the authored fields and the assets they name (see Geometry).
    virtual void Populate(UiGeometry& out, glm::vec4 rect) const = 0;
    // Populate's result for a white `color` (multiply the vertices by `color` to draw it), kept
    // and rebuilt only when the rectangle or another field changed.
    const UiGeometry& Geometry(glm::vec4 rect) const;
    RectTransform* Rect() const;

private:
    mutable UiGeometry geometry_;
    mutable uint64_t geometryKey_ = 0;
    mutable bool hasGeometry_ = false;
};

}  // namespace engine
