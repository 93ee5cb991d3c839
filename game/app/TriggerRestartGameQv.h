#pragma once

#include "game/world/PlayerTriggerQv.h"

// A volume that offers a full restart of the game when the player walks into it (the same
// screen as the end gate).
class TriggerRestartGameQv : public PlayerTriggerQv {
public:
    void OnPlayerEnter(PlayerQv& player) override;
};
