/*
 * Turns anchors, pivot, offsets and the object's own scale and rotation into a rectangle and a
 * matrix to screen pixels. Sizes and matrices are worked out on request by recursing through the
 * nearest rectangles above until a root canvas, or an element with no rectangle above it, ends the
 * climb. Hit tests, bounds and point conversions all start from that one pass. Nothing is cached
 * here; enabling, disabling and reparenting only mark the UI as changed.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
}

void RectTransform::OnEnable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

void RectTransform::OnDisable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

// The rectangle above supplies both the size and the matrix this one builds on, so a new parent
// counts as a change.
void RectTransform::OnTransformParentChanged() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

// Moves the lower-left corner and keeps the upper-right one. The old corner must be read first,
// because it is derived from the two fields overwritten next.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 max = OffsetMax();
    sizeDelta = max - v;
    anchoredPosition = v + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 min = OffsetMin();
    sizeDelta = v - min;
    anchoredPosition = min + sizeDelta * pivot;
}

// The upper inset is negated because offsets point up and right. With insets of 10 on each side
// and a centred pivot, sizeDelta ends at -20 and anchoredPosition at 0, so a 400-wide parent gives
// a width of 380.
void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    SetOffsetMin(insetMin);
    SetOffsetMax(-insetMax);
}

// Objects without a RectTransform are skipped, so their own scale and rotation do not enter the
// chain of matrices.
RectTransform* RectTransform::ParentRect() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (auto* r = t->GetGameObject().GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>(true);
}

// The corner is relative to the pivot: a width of 380 with pivot.x 0.5 gives x = -190.
glm::vec4 RectTransform::RectIn(glm::vec2 parentSize) const {
    glm::vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec4 RectTransform::Rect() const {
    // A root canvas lays its children out in the safe area (its own graphics cover the screen).
    if (Canvas* c = GetGameObject().GetComponent<Canvas>(); c && c->IsRoot()) return c->LayoutRect();
    // One look at the parent per level: the cost grows with the depth, not exponentially.
    const RectTransform* parent = ParentRect();
    if (!parent) return RectIn(glm::vec2(Screen::Width(), Screen::Height()));
    glm::vec4 p = parent->Rect();
    return RectIn({p.z, p.w});
}

// Each level asks its parent once for both results. Calling LocalToScreen and Rect separately
// would climb the tree twice.
void RectTransform::Place(glm::mat3& matrix, glm::vec4& rect) const {
    if (Canvas* c = GetGameObject().GetComponent<Canvas>(); c && c->IsRoot()) {
        float k = c->ScaleFactor();
        matrix = glm::mat3(k, 0, 0, 0, k, 0, 0, 0, 1);
        rect = c->LayoutRect();
        return;
    }
    const RectTransform* parent = ParentRect();
    if (!parent) {
        glm::vec4 screen(0, 0, Screen::Width(), Screen::Height());
        matrix = Compose(glm::mat3(1), screen, *this);
        rect = RectIn({screen.z, screen.w});
        return;
    }
    glm::mat3 parentMatrix;
    glm::vec4 parentRect;
    parent->Place(parentMatrix, parentRect);
    matrix = Compose(parentMatrix, parentRect, *this);
    rect = RectIn({parentRect.z, parentRect.w});
}

glm::mat3 RectTransform::Compose(const glm::mat3& parent, glm::vec4 parentRect, const RectTransform& child) {
    glm::vec2 parentMin(parentRect.x, parentRect.y), parentSize(parentRect.z, parentRect.w);
    // With stretched anchors the reference point lies between them in proportion to the pivot:
    // anchors 0 and 1 with pivot 0.25 give a quarter of the parent's size.
    glm::vec2 anchor = child.anchorMin + (child.anchorMax - child.anchorMin) * child.pivot;
    // The parent's minimum is added because its local origin is its pivot, not its corner.
    glm::vec2 pos = parentMin + parentSize * anchor + child.anchoredPosition;
    const Transform& t = child.GetTransform();
    glm::vec3 scale = t.LocalScale();
    float angle = glm::radians(t.LocalEulerAngles().z);
    float c = std::cos(angle), s = std::sin(angle);
    // glm takes columns: the scaled and rotated x axis, the same for y, then the translation.
    // Scale therefore applies first, rotation second, position last.
    glm::mat3 local(c * scale.x, s * scale.x, 0, -s * scale.y, c * scale.y, 0, pos.x, pos.y, 1);
    return parent * local;
}

glm::mat3 RectTransform::LocalToScreen() const {
    glm::mat3 matrix;
    glm::vec4 rect;
    Place(matrix, rect);
    return matrix;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    glm::mat3 m = LocalToScreen();
    float det = glm::determinant(m);
    // A scale near zero on either axis leaves no usable inverse, so the answer falls back to the
    // local origin, which is the pivot.
    if (std::abs(det) < 1e-12f) return glm::vec2(0);
    return glm::vec2(glm::inverse(m) * glm::vec3(screen, 1));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::mat3 m;
    glm::vec4 r;
    Place(m, r);
    glm::vec2 p = std::abs(glm::determinant(m)) < 1e-12f ? glm::vec2(0)
                                                         : glm::vec2(glm::inverse(m) * glm::vec3(screen, 1));
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.z && p.y <= r.y + r.w;
}

glm::vec4 RectTransform::ScreenBounds() const {
    glm::mat3 m;
    glm::vec4 r;
    Place(m, r);
    glm::vec2 lo(1e30f), hi(-1e30f);
    // Four corners are needed, since under rotation a different one can be the extreme on each
    // side. A 100 by 100 square turned 45° has bounds about 141 wide.
    for (glm::vec2 corner : {glm::vec2(r.x, r.y), glm::vec2(r.x + r.z, r.y), glm::vec2(r.x, r.y + r.w),
                             glm::vec2(r.x + r.z, r.y + r.w)}) {
        glm::vec2 p(m * glm::vec3(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local) {
    local = rect.ScreenToLocal(screen);
    return true;
}

}  // namespace engine
