#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

// The sun: a directional light shining along its object's forward (+Z) axis, with an optional
// shadow map fitted around the camera. The renderer uses the first active one.
class Light final : public Behaviour {
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 0.8f;
    bool shadows = true;
    float shadowStrength = 0.6f;  // 0 = no darkening, 1 = black shadows
    float shadowDistance = 40;    // [m] from the camera that the shadow map covers
    int shadowResolution = 1024;  // texels per side (1024 or 2048)
    float shadowBias = 0.002f;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
