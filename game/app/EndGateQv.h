#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

// The gate at the end of a world's last room: walking through it offers a full restart of the
// game.
class EndGateQv : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    // Opens the restart screen.
    void OnPlayerEnter(PlayerQv& player) override;

    // Opens the restart screen; connected by that screen's code and shared with the restart
    // trigger. Nothing opens while it is empty.
    static inline std::function<void()> OpenRestartScreen;
};
