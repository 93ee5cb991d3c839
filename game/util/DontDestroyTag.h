#pragma once

#include "engine/core/Component.h"

// Marks the root of its object as persistent across scene switches when the object is created.
class DontDestroyTag : public engine::Component {
public:
    void Awake() override;
};
