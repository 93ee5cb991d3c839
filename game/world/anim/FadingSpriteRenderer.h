#pragma once

#include "engine/core/Ref.h"
#include "game/world/anim/LoopingAnim.h"

namespace engine {
class SpriteRenderer;
}

namespace KeloExtension::Animation {

// Fades a sprite up to fadeFull and back down to fade, `loop` times (0 and 1: once, -1: for
// ever), on real time. Stop leaves it at fadeFull.
class FadingSpriteRenderer : public LoopingAnim {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    void Play() override;
    void Stop() override;

    engine::Ref<engine::SpriteRenderer> mainSR;
    float timeDo = 1;   // [s] up
    float timeDo2 = 1;  // [s] down
    float fadeFull = 1;
    float fade = 0.5f;
    int loop = 0;

private:
    void SetAlpha(float alpha);
};

}  // namespace KeloExtension::Animation
