#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

// Reports where the player goes: every entry into its volume logs "player_enter" with
// "location" = eventName.
class PlayerEnterTrackingQv : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnPlayerEnter(PlayerQv& player) override;

    std::string eventName;
};
