/*
 * Moves the content's anchoredPosition with the finger, then pushes it back so that it leaves no
 * gap at the viewport's edges. The viewport is the RectTransform on the same object, and without
 * it or the content the methods do nothing or return zero. Distances are measured in the
 * viewport's local space, whatever the canvas scale.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("content", content);
    v("horizontal", horizontal);
    v("vertical", vertical);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* c = content.Get();
    RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return;
    // Both ends of the movement are converted, so scale and rotation are taken out: at a scale of
    // 2, a 20 pixel drag moves the content by 10 units.
    glm::vec2 a = view->ScreenToLocal(e.position - e.delta), b = view->ScreenToLocal(e.position);
    glm::vec2 d = b - a;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    c->anchoredPosition += d;
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return;
    // Content bounds in the viewport's space, shifted back so they cover the viewport.
    glm::vec4 vr = view->Rect();
    glm::mat3 toView = glm::inverse(view->LocalToScreen()) * c->LocalToScreen();
    glm::vec4 cr = c->Rect();
    glm::vec2 lo(toView * glm::vec3(cr.x, cr.y, 1)), hi(toView * glm::vec3(cr.x + cr.z, cr.y + cr.w, 1));
    glm::vec2 shift(0);
    // Handles x, then y, including an axis that dragging leaves alone. With a viewport from -50 to
    // 50 and longer content starting at -40, the shift is -10.
    for (int i = 0; i < 2; ++i) {
        float vmin = vr[i], vmax = vr[i] + vr[i + 2];
        if (hi[i] - lo[i] <= vmax - vmin) {
            shift[i] = i == 0 ? vmin - lo[i] : vmax - hi[i];  // short content sits at the left / top
        } else if (lo[i] > vmin) {
            shift[i] = vmin - lo[i];
        } else if (hi[i] < vmax) {
            shift[i] = vmax - hi[i];
        }
    }
    c->anchoredPosition += shift;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    RectTransform* c = content.Get();
    RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return glm::vec2(0);
    glm::vec4 vr = view->Rect();
    glm::mat3 toView = glm::inverse(view->LocalToScreen()) * c->LocalToScreen();
    glm::vec4 cr = c->Rect();
    glm::vec2 lo(toView * glm::vec3(cr.x, cr.y, 1)), hi(toView * glm::vec3(cr.x + cr.z, cr.y + cr.w, 1));
    glm::vec2 out(0);
    float rangeX = (hi.x - lo.x) - vr.z, rangeY = (hi.y - lo.y) - vr.w;
    if (rangeX > 0) out.x = (vr.x - lo.x) / rangeX;
    // Measured from the top because y points up: content 300 high in a 100 high viewport, with 80
    // above the top edge, gives 80 / 200 = 0.4. Content that fits leaves 0.
    if (rangeY > 0) out.y = (hi.y - (vr.y + vr.w)) / rangeY;
    return out;
}

}  // namespace engine
