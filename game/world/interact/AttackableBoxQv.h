#pragma once

#include "game/world/interact/InteractableObjectQv.h"

// A box the player smashes: gone once hit, and gone from the start when its record says so.
class AttackableBoxQv : public InteractableObjectQv {
public:
    void BeInteract(PlayerQv& player) override;
    void Init(bool startState) override;
};
