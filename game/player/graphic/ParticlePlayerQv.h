#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

// Guards a particle effect against restarts: Play starts it only when it is not already
// playing (an effect that ended by itself counts as stopped), Stop stops it only when it is.
class ParticlePlayerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    void Play();
    void Stop();
    bool IsPlaying() const { return isPlaying; }

    engine::Ref<engine::ParticleSystem> particle;  // this object's when not set
    bool isPlaying = false;
};
