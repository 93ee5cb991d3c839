#pragma once

#include <memory>

#include "engine/core/Resources.h"
#include "game/data/BaseData.h"
#include "game/player/graphic/CharacterTypes.h"

// A rideable vehicle (jetpack, hover bike...) that a booster or an offer puts on the character
// for a limited time. Authored once; no saved state.
class VehicleDataZ : public BaseData {
public:
    void Fields(engine::FieldVisitor& v) override;

    VehicleType Type = VehicleType::Foot;     // animation family while riding
    VehicleSlot Slot = VehicleSlot::Normal;   // which attachment points of the model carry it
    std::shared_ptr<engine::Template> Model;  // recyclable part, spawned once per attachment point
    bool AlwayTurnOn = false;                 // stays shown even when the graphic hides it (climbing)
    bool IsFly = false;                       // riding it lets the player fly
    int Price = 0;                            // coins, shown on offers
    int TimeUse = 0;                          // [s] of real time the vehicle stays after it is equipped
};
