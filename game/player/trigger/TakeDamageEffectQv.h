#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

// The red flash over the play screen when the player is hurt, on a full-screen image. Hidden
// (alpha 0) from the start; key L plays it.
class TakeDamageEffectQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Restarts the flash: fades in over timeAppear, holds timeStay seconds of real time, fades
    // out over timeDisapear. A flash already running is cut off.
    void Play();

    engine::Ref<engine::Image> effectImage;
    float timeAppear = 0.1f;    // [s]
    float timeStay = 0.2f;      // [s, real time]
    float timeDisapear = 0.3f;  // [s]
    engine::Tween tween;        // the stage of the flash running now

private:
    void Fade(float alpha, float duration, std::function<void()> then);
};
