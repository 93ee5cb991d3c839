#pragma once

#include "engine/core/Behaviour.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

// A kill volume that does not kill: the player who falls into it is put back at the start of
// the room it is playing (the room chain's current room), standing, with the camera behind it.
class BackToRoomStartQv : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    void OnPlayerEnter(PlayerQv& player) override;
};
