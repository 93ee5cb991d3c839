#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Clips its children (drawing and pointer hits) to its own rectangle's screen bounds.
class Mask final : public Behaviour {
public:
    bool showMaskGraphic = true;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
