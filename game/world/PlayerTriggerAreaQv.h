#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

// An area that tells its listeners when the player walks in and out (called by the player's
// trigger manager). Listeners subscribe to the events of the instance they care about.
class PlayerTriggerAreaQv : public engine::Behaviour,
                            public IPlayerEnterTriggerQv,
                            public IPlayerExitTriggerQv {
public:
    void OnPlayerEnter(PlayerQv& player) override;
    void OnPlayerExit(PlayerQv& player) override;

    engine::Event<PlayerQv&> OnTriggerPlayerEnter;
    engine::Event<PlayerQv&> OnTriggerPlayerExit;
};
