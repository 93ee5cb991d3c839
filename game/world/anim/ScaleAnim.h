#pragma once

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"
#include "game/world/anim/LoopingAnim.h"

namespace KeloExtension::Animation {

// Pulses the local scale to targetScale and back for ever, on real time (a button begging to
// be pressed, a glowing pickup). Stop restores originalScale.
class ScaleAnim : public LoopingAnim {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    void Play() override;
    void Stop() override;

    glm::vec3 originalScale{1};
    glm::vec3 targetScale{0.9f};
    float time = 0.5f;   // [s] to targetScale
    float time2 = 0.5f;  // [s] back
    engine::Tween seq;
};

}  // namespace KeloExtension::Animation
