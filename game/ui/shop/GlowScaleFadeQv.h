#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Image;
}

// A glowing pulse for a highlighted button: the image grows to targetScale while it fades out,
// then snaps back to originalScale and full alpha, for ever, on real time. Plays each time its
// object is enabled (when autoPlay) and stops when it is disabled.
class GlowScaleFadeQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Without an image: the error "Image is not assigned!" and nothing plays.
    void Play();
    // Back to originalScale and alpha 1.
    void Stop();
    bool IsPlaying() const { return seq.IsActive(); }

    bool autoPlay = true;
    glm::vec3 originalScale{1, 1, 1};
    glm::vec3 targetScale{1.2f, 1.2f, 1.2f};
    float timeToGrow = 0.5f;   // [s, real time]
    float timeToReset = 0.1f;  // [s, real time]
    engine::Ref<engine::Image> image;
    engine::Sequence seq;
};
