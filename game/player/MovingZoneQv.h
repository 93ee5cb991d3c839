#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

// A trigger volume on something that moves (a bird, a raft): the player's object rides along
// as its child while the player's capsule is inside, and returns under the gameplay manager when
// it leaves. Told by the player's trigger manager, so a teleport off the ride leaves it at once.
class MovingZoneQv : public engine::Behaviour, public IPlayerEnterTriggerQv, public IPlayerExitTriggerQv {
public:
    void OnPlayerEnter(PlayerQv& player) override;
    void OnPlayerExit(PlayerQv& player) override;

    // Starts the carrier's flight when the player boards; connected by the carrier's mover
    // (birds arrive with the moving platforms). Nothing starts while it is empty.
    std::function<void()> birdMove;
};
