#pragma once

#include "engine/core/Fields.h"

// An accelerating quantity of a rocket (its speed, its turn rate): it starts at StartValue at
// each launch and climbs toward MaxValue by IncreaseSpeed per second.
struct RocketSpeedConfig {
    float StartValue = 0;
    float MaxValue = 0;
    float IncreaseSpeed = 0;  // [per second]
    float CurrentValue = 0;

    void Fields(engine::FieldVisitor& v) {
        v("StartValue", StartValue);
        v("MaxValue", MaxValue);
        v("IncreaseSpeed", IncreaseSpeed);
    }
    void Reset() { CurrentValue = StartValue; }
    // Toward MaxValue by at most IncreaseSpeed × dt, never past it.
    void Increase(float dt);
};
