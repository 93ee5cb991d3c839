#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class ScreenTint;
class Template;
}  // namespace engine

// What every death shows, whatever killed the player: a burst of particles where the body is, a
// flash of the whole screen that fades out, and a short camera shake. On the camera rig.
class DeathFeedbackQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // The burst, the flash and the shake, now.
    void Play();

    std::shared_ptr<engine::Template> burst;  // a pooled effect, spawned at the player
    engine::Ref<engine::ScreenTint> flash;    // off between flashes
    engine::Color flashColor{1, 0.92f, 0.85f, 0.6f};
    float flashSeconds = 0.45f;  // [s of real time] to fade out

private:
    engine::Subscription deadSub_;
    engine::Tween fade_;
};
