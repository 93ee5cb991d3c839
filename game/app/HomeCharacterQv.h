#pragma once

#include "engine/core/Behaviour.h"

// The player's character, in the skin it wears, standing on the boot scene behind the home screen:
// when the scene starts, the player (still inactive, so it stays put) is placed on this object,
// facing the way it faces. The first world's start places it again for play.
class HomeCharacterQv : public engine::Behaviour {
public:
    void Start() override;
};
