#pragma once

#include "engine/core/Behaviour.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

// Deadly floor (lava, spikes, acid). Landing on it kills: a revivable kill, or a forced kill
// through the shield with mustDie. A shielded player stands on it normally unless mustDie.
class TrapGroundQv : public engine::Behaviour, public IGroundObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;

    void OnPlayerLanded(PlayerQv& player) override;
    bool IsSkipPlayerLanded(PlayerQv& player) override;

    bool mustDie = false;
};
