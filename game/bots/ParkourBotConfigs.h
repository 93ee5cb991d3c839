#pragma once

#include "engine/core/Fields.h"

namespace OruBot {

// How a bot behaves at a given lead or lag over the player (edited in lists on the bot).
struct ParkourBotConfigs {
    float DieRatio = 0;    // chance of a staged failure per check
    float RestRatio = 0;   // chance of a pause per check
    float MoveSpeed = 20;  // agent speed [m/s]

    void Fields(engine::FieldVisitor& v) {
        v("DieRatio", DieRatio);
        v("RestRatio", RestRatio);
        v("MoveSpeed", MoveSpeed);
    }
};

}  // namespace OruBot
