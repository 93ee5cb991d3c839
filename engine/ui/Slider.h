#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue set by pressing or dragging along the slider's width
// (left = min). The fill rectangle's right anchor and the handle's anchors follow the value.
class Slider final : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    void Fields(FieldVisitor& v) override;
    void Start() override;

    float Value() const { return value_; }
    float NormalizedValue() const;
    // Sets (clamped, rounded when wholeNumbers) and raises OnValueChanged if it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    bool Set(float value);
    void SetFromScreen(glm::vec2 screen);
    void UpdateVisuals();
    float value_ = 0;
    Event<float> onValueChanged_;
};

}  // namespace engine
