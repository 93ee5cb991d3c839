#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

// The finish of a world: when the player walks into this volume (in front of the end gate), every
// particle system under `confetti` bursts and the fanfare plays; once per `rest` seconds.
class FinishCelebrationQv : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnPlayerEnter(PlayerQv& player) override;

    engine::Ref<engine::GameObject> confetti;
    std::shared_ptr<engine::AudioClip> fanfare;
    float rest = 5;  // [s of real time]

private:
    float last_ = -1e9f;
};
