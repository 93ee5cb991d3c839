#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/ui/audio/KeloAudioSettings.h"

namespace KeloExtension::Audio {

// A settings switch: each time it is shown it displays StartState() without reporting it, and it
// reports the player's changes to OnToggle. Drives an engine Toggle or a ToggleButton on its object.
class BaseSettingToggle : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    virtual bool StartState() = 0;
    virtual void OnToggle(bool value) = 0;

private:
    engine::Subscription change_;
};

// On/off of one mixer type.
class AudioToggle final : public BaseSettingToggle {
public:
    void Fields(engine::FieldVisitor& v) override;
    bool StartState() override { return KeloAudioSettings::IsOn(mixerType); }
    void OnToggle(bool value) override { KeloAudioSettings::SetOn(mixerType, value); }

    AudioMixerGroupType mixerType = AudioMixerGroupType::Master;
};

// The saved vibration permission.
class VibrateToggler final : public BaseSettingToggle {
public:
    bool StartState() override;
    void OnToggle(bool value) override;
};

}  // namespace KeloExtension::Audio
