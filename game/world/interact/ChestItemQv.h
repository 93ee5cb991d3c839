#pragma once

#include "engine/core/Behaviour.h"

// Something kept in a chest that sleeps until the chest has opened (or from the start with
// autoActivate): a bomb, an item to take.
class ChestItemQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Wakes with autoActivate; kinds that do more at scene start call this first.
    void Start() override;

    void Activate() { isActivated = true; }

    bool autoActivate = false;
    bool isActivated = false;
};
