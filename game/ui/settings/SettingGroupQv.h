#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

// The field-of-view and turn-sensitivity sliders (0..1): shown with the saved values each time
// they appear (without writing them), and every move of a slider saves it.
class SettingGroupQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Slider> fovSetting, sensitiveSetting;

private:
    engine::Subscription fov_, sensitive_;
};
