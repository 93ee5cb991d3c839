#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationEventRelay;
class AudioClip;
}  // namespace engine

// Plays one random clip of `sounds` each time the model's animation raises `eventName`
// (footsteps, swooshes). Registers once, at scene start.
class AnimationSoundPlayerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void PlayRandom();

    engine::Ref<engine::AnimationEventRelay> trigger;  // this object's or a parent's when not set
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    std::string eventName;
};
