#pragma once

#include "engine/core/Behaviour.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

// A zone where no fall-help offer opens (a guarded yard, a chase: a pop-up there would cost the
// player the run). The booster manager counts the zones the player is in; a zone gives back only
// what it took, once, and never takes the count below zero, so a zone left after a world load
// reset the count (or switched off with the player inside) leaves the offers free.
class BlockPopupAreaQv : public engine::Behaviour, public IPlayerEnterTriggerQv, public IPlayerExitTriggerQv {
public:
    void OnPlayerEnter(PlayerQv& player) override;
    void OnPlayerExit(PlayerQv& player) override;
    void OnDisable() override;

    bool IsHolding() const { return holding_; }

private:
    void Release();

    bool holding_ = false;  // this zone counts in the manager's BlockCount
};
