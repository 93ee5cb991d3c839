#pragma once

#include "engine/core/Behaviour.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

// A stream or river that sweeps the player away: a final kill (no revive offer) unless shielded.
// A shielded player stands on it normally.
class DeadlyStreamQv : public engine::Behaviour, public IGroundObjectQv {
public:
    void OnPlayerLanded(PlayerQv& player) override;
    bool IsSkipPlayerLanded(PlayerQv& player) override;
};
