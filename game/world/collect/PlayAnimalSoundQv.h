#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
}

// An animal that calls out when the player comes near (its volume entered by the player).
class PlayAnimalSoundQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;

    std::shared_ptr<engine::AudioClip> sound;  // may be empty
};
