/*
 * Connects a switch on the same object to the StartState and OnToggle of a subclass whenever the
 * component is enabled; the state is put in before the callback is attached.
 */
#include "game/ui/audio/BaseSettingToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/data/PlayerDatas.h"
#include "game/ui/audio/ToggleButton.h"

namespace KeloExtension::Audio {

void BaseSettingToggle::OnEnable() {
    change_.Reset();
    // An engine Toggle takes precedence; a ToggleButton is looked for just when there is none.
    if (auto* toggle = GetComponent<engine::Toggle>()) {
        toggle->SetIsOnWithoutNotify(StartState());
        change_ = toggle->OnValueChanged().Subscribe([this](bool v) { OnToggle(v); });
    } else if (auto* button = GetComponent<ToggleButton>()) {
        button->SetUp(StartState());
        button->OnToggle = [this](bool v) { OnToggle(v); };
    }
}

void BaseSettingToggle::OnDisable() {
    change_.Reset();
}

void AudioToggle::Fields(engine::FieldVisitor& v) {
    BaseSettingToggle::Fields(v);
    v("mixerType", mixerType);
}

bool VibrateToggler::StartState() {
    return PlayerDatas::CanVibrate();
}
void VibrateToggler::OnToggle(bool value) {
    PlayerDatas::SetCanVibrate(value);
}

}  // namespace KeloExtension::Audio
