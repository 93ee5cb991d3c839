#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

// A full-screen colour laid over the 3D view (under water, damage flash) while enabled.
// The colour's alpha is its strength.
class ScreenTint final : public Behaviour {
public:
    Color color{0.1f, 0.35f, 0.6f, 0.35f};
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
