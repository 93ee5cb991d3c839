#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/bots/ParkourArea.h"

// Holds a guarded stretch's parkour areas together (the yards of a prison); no behaviour.
class PrisonParkourAreaQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("areas", areas);
    }

    std::vector<engine::Ref<OruBot::ParkourArea>> areas;
};
