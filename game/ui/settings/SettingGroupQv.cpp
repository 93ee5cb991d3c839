/*
 * Binds two sliders to saved settings for as long as the component is enabled: enabling loads the
 * stored values and then listens for moves, disabling drops both subscriptions.
 */
#include "game/ui/settings/SettingGroupQv.h"

#include "engine/ui/Slider.h"
#include "game/data/DataManagerQv.h"

void SettingGroupQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("fovSetting", fovSetting);
    v("sensitiveSetting", sensitiveSetting);
}

void SettingGroupQv::OnEnable() {
    if (engine::Slider* fov = fovSetting.Get()) {
        fov->SetValueWithoutNotify(DataManagerQv::FOVSeting());
        fov_ = fov->OnValueChanged().Subscribe([](float value) { DataManagerQv::SetFOVSeting(value); });
    }
    // Each slider is handled apart, so leaving one unset does not stop the other from working.
    if (engine::Slider* sensitive = sensitiveSetting.Get()) {
        sensitive->SetValueWithoutNotify(DataManagerQv::SensitiveSeting());
        sensitive_ = sensitive->OnValueChanged().Subscribe(
            [](float value) { DataManagerQv::SetSensitiveSeting(value); });
    }
}

void SettingGroupQv::OnDisable() {
    fov_.Reset();
    sensitive_.Reset();
}
