#pragma once

#include <memory>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {
class AudioClip;
}

// The character's sounds (assets/Configs/PlayerSounds.json). A list may be empty and Collect may
// be unset: nothing plays then.
class CharacterSoundConfigZ : public engine::Asset {
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

    void Fields(engine::FieldVisitor& v) override;
    // A uniformly random clip of `clips`, or nullptr when it is empty.
    static std::shared_ptr<engine::AudioClip> Random(const Clips& clips);

    Clips footStepRunSounds;
    Clips jumpSounds;
    Clips actionSounds;  // all of them play together with every action
    Clips landingSounds;
    Clips hardLandingSounds;
    Clips climbSounds;
    std::shared_ptr<engine::AudioClip> Collect;
};
