#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine

// Ground that vanishes under the player's feet: a landing (or standing on it) plays the sound,
// spawns the effect and hides this object; the player is not grounded on it and falls. It comes
// back when the room is replayed (when it was a landing that hid it), so a death never leaves a
// room without its floor.
class DisapearGroundQv : public engine::Behaviour, public IGroundObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerLanded(PlayerQv& player) override;
    bool IsSkipPlayerLanded(PlayerQv& player) override;
    void OnPlayerStanding(PlayerQv& player);

    void Disapear();

    std::shared_ptr<engine::Template> disapearEffect;  // pooled; optional
    std::shared_ptr<engine::AudioClip> sound;

private:
    engine::Subscription onReplay_;
    bool vanished_ = false;  // hidden by a landing (not by something else)
};
