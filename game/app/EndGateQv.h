#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

// The gate at the end of a world's last room. Walking through it offers a full restart of the
// game; at the end of the last world that offer is the completion screen, with the total time.
class EndGateQv : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    // Logs "end gate: <world ID>", then opens the completion screen when the world being played
    // is the last of the world list, the restart screen otherwise.
    void OnPlayerEnter(PlayerQv& player) override;

    // Whether the world being played is the last one of the world list (false without a list or
    // a world).
    static bool InLastWorld();

    // Open the restart and the completion screens; connected by those screens' code (the restart
    // one is shared with the restart trigger). Nothing opens while they are empty.
    static inline std::function<void()> OpenRestartScreen;
    static inline std::function<void()> OpenCompleteScreen;
};
