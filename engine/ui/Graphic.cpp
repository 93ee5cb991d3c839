/*
 * Builds and caches the triangles of a UI graphic. Geometry hashes the graphic's fields and its
 * rectangle, and calls Populate again only when that key differs from the last one.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/FieldHash.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiGeometry::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    UiVertex a{min, uvMin, color}, b{{max.x, min.y}, {uvMax.x, uvMin.y}, color}, c{max, uvMax, color},
        d{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
    // Two triangles sharing the diagonal from min to max, with the corners repeated because there
    // is no index list.
    triangles.insert(triangles.end(), {a, b, c, a, c, d});
}

// Winding does not matter and overlaps count twice. A 4 by 3 quad gives 6 + 6 = 12.
float UiGeometry::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        glm::vec2 e1 = triangles[i + 1].position - triangles[i].position;
        glm::vec2 e2 = triangles[i + 2].position - triangles[i].position;
        area += std::abs(e1.x * e2.y - e1.y * e2.x) * 0.5f;
    }
    return area;
}

// Geometry hashes what is visited here, so a derived graphic must also visit each field that
// shapes its triangles, or a change to it leaves the old ones in place.
void Graphic::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("raycastPadding", raycastPadding);
}

const UiGeometry& Graphic::Geometry(glm::vec4 rect) const {
    // Kept in white, so that a change of colour alone (a fade) rebuilds nothing: the drawing
    // multiplies the vertices by `color`. The hasher only reads.
    auto* self = const_cast<Graphic*>(this);
    const Color keep = color;
    self->color = Color::White();
    FieldHasher h;
    self->Fields(h);
    // The rectangle is not a field, so it is added by hand; a resize then rebuilds.
    h.Floats(&rect.x, 4);
    if (!hasGeometry_ || h.value != geometryKey_) {
        geometry_.texture = nullptr;
        geometry_.triangles.clear();
        Populate(geometry_, rect);
        geometryKey_ = h.value;
        hasGeometry_ = true;
    }
    self->color = keep;
    return geometry_;
}

RectTransform* Graphic::Rect() const {
    return GetGameObject().GetComponent<RectTransform>();
}

void Graphic::OnEnable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

void Graphic::OnDisable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

}  // namespace engine
