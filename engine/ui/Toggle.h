#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// A two-state switch; a click flips it. `graphic` (the check mark) shows while on.
class Toggle final : public Selectable {
public:
    bool isOn = false;
    Ref<Graphic> graphic;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void OnPointerClick(const PointerEvent& e) override;
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& OnValueChanged() { return onValueChanged_; }

private:
    void Show();
    Event<bool> onValueChanged_;
};

}  // namespace engine
