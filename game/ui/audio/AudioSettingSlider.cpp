/*
 * Ties a slider to one mixer type's volume for as long as the component is enabled.
 */
#include "game/ui/audio/AudioSettingSlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace KeloExtension::Audio {

void AudioSettingSlider::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("mixerType", mixerType);
    v("slider", slider);
}

void AudioSettingSlider::OnEnable() {
    if (!slider) slider = GetComponent<engine::Slider>();
    engine::Slider* s = slider.Get();
    if (!s) return;
    // A type that is switched off reads as 0 here, so the slider stands at 0 even though the saved
    // volume is kept.
    s->SetValueWithoutNotify(KeloAudioSettings::GetVolumn(mixerType));
    change_ = s->OnValueChanged().Subscribe([this](float v) { KeloAudioSettings::SetVolumn(mixerType, v); });
}

void AudioSettingSlider::OnDisable() {
    change_.Reset();
}

}  // namespace KeloExtension::Audio
