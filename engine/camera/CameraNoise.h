#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

// Handheld shake for the virtual camera on the same object ("CameraNoise"): smooth random
// rotation of up to `amplitude` degrees (pitch, yaw, roll) × amplitudeGain, changing about
// `frequency` times per second × frequencyGain. A gain of 0 stills it.
class CameraNoise final : public Component {
public:
    glm::vec3 amplitude{1, 1, 0.5f};  // degrees at gain 1
    float frequency = 1;              // Hz at gain 1
    float amplitudeGain = 0;
    float frequencyGain = 1;
    int seed = 1;

    void Fields(FieldVisitor& v) override;
    // Advances the noise by dt seconds and returns the rotation offset (camera space).
    glm::quat Advance(float dt);

private:
    double time_ = 0;
};

}  // namespace engine
