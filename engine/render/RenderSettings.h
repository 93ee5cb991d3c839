#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

// The look of the world around the scene: sky gradient, ambient (sky and ground hemisphere),
// distance fog. The renderer uses the first active one, or these defaults.
class RenderSettings final : public Behaviour {
public:
    Color skyTop{0.36f, 0.6f, 0.9f, 1};
    Color skyHorizon{0.78f, 0.87f, 0.95f, 1};
    Color skyGround{0.55f, 0.6f, 0.62f, 1};
    Color ambientSky{0.42f, 0.47f, 0.55f, 1};
    Color ambientGround{0.26f, 0.25f, 0.23f, 1};
    bool fog = true;
    Color fogColor{0.78f, 0.87f, 0.95f, 1};
    float fogDensity = 0.012f;  // exponential-squared density [1/m]
    // Renderers on the "Decoration" layer are not drawn farther than this [m] from the camera;
    // 0: where the fog hides 95% of them (without fog, the camera's far clip).
    float decorationDistance = 0;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
