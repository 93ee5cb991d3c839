#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/audio/KeloAudioSettings.h"

namespace engine {
class Slider;
}

namespace KeloExtension::Audio {

// The volume slider of one mixer type. Shown with the current volume without notifying, so
// showing it never writes over the saved volume; the player's moves save it.
class AudioSettingSlider final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    AudioMixerGroupType mixerType = AudioMixerGroupType::Master;
    engine::Ref<engine::Slider> slider;

private:
    engine::Subscription change_;
};

}  // namespace KeloExtension::Audio
