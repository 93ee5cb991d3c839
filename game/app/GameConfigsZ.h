#pragma once

#include <memory>

#include "engine/core/Asset.h"

namespace engine {
class AudioClip;
}

// The game's shared sound clips; world objects and bots play Collect, Spring and Bonk from it.
// A missing clip is skipped by its player.
class GameAudioConfigZ {
public:
    void Fields(engine::FieldVisitor& v);

    std::shared_ptr<engine::AudioClip> Spring, Break, Collect, DoorOpen, Bonk, ButtonPress;
};

// The game configuration record held by the gameplay manager. The two view configurations
// (third- and first-person) join it with the camera code.
class GameConfigsZ : public engine::Asset {
public:
    void Fields(engine::FieldVisitor& v) override;

    GameAudioConfigZ Audio;
};
