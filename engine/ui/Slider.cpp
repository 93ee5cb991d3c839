/*
 * Keeps a value within its limits and mirrors it in the anchors of the fill and the handle.
 * Pointer input becomes a fraction of the width, then a value, and goes through SetValue, so it
 * raises the same event as a call from code.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", value_);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
}

void Slider::Start() {
    // Brings the starting value within the limits without raising the event.
    Set(value_);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Also avoids dividing by zero when the limits are equal.
    if (maxValue <= minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

bool Slider::Set(float v) {
    // The limits are put in order first, because clamp needs its lower bound below its upper one.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = glm::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float v) {
    if (Set(v)) onValueChanged_.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        // Moves the horizontal anchors and leaves sizeDelta alone, so any fixed margin of the fill
        // or handle is kept.
        f->anchorMin.x = 0;
        f->anchorMax.x = n;
    }
    if (RectTransform* h = handleRect.Get()) h->anchorMin.x = h->anchorMax.x = n;
}

void Slider::SetFromScreen(glm::vec2 screen) {
    if (!IsInteractable()) return;
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) return;
    glm::vec2 local = r->ScreenToLocal(screen);
    glm::vec4 rect = r->Rect();
    // With a rectangle from -100, 200 wide, a press at local x 50 gives 0.75, which is 7.5 between
    // 0 and 10, or 8 with wholeNumbers.
    float n = rect.z > 0 ? glm::clamp((local.x - rect.x) / rect.z, 0.0f, 1.0f) : 0;
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    SetFromScreen(e.position);
}

}  // namespace engine
