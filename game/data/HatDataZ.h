#pragma once

#include <memory>

#include "engine/core/Resources.h"
#include "game/data/ShopDataZ.h"

// A hat: a shop entry worn in one of the character model's attachment slots.
class HatDataZ : public ShopDataZ {
public:
    void Fields(engine::FieldVisitor& v) override;

    int Slot = 0;                                     // attachment slot on the character model
    std::shared_ptr<engine::Template> ModelTemplate;  // a recyclable hat model; may be empty
};
