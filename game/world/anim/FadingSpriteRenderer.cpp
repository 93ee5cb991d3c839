/*
 * Builds a two-leg alpha tween on the referenced sprite and tags it with the instance id, by which
 * replaying, stopping and destroying find it.
 */
#include "game/world/anim/FadingSpriteRenderer.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

void FadingSpriteRenderer::Fields(engine::FieldVisitor& v) {
    LoopingAnim::Fields(v);
    v("mainSR", mainSR);
    v("timeDo", timeDo);
    v("timeDo2", timeDo2);
    v("fadeFull", fadeFull);
    v("fade", fade);
    v("loop", loop);
}

void FadingSpriteRenderer::OnDestroy() {
    engine::Tweens::Kill(static_cast<int64_t>(InstanceId()));
}

void FadingSpriteRenderer::SetAlpha(float alpha) {
    if (engine::SpriteRenderer* sr = mainSR.Get()) sr->color.a = alpha;
}

void FadingSpriteRenderer::Play() {
    engine::SpriteRenderer* sr = mainSR.Get();
    if (!sr) return;
    engine::Tweens::Kill(static_cast<int64_t>(InstanceId()));
    // Play jumps to the low alpha first, so each loop has the same range. A finite run also ends
    // at fade; only Stop restores fadeFull.
    SetAlpha(fade);
    // The closures hold a Ref and look the sprite up on each call, so they do nothing once either
    // object is gone.
    engine::Ref<FadingSpriteRenderer> self(this);
    auto alpha = [self] {
        FadingSpriteRenderer* me = self.Get();
        engine::SpriteRenderer* r = me ? me->mainSR.Get() : nullptr;
        return r ? r->color.a : 0.0f;
    };
    auto setAlpha = [self](float a) {
        if (FadingSpriteRenderer* me = self.Get()) me->SetAlpha(a);
    };
    // The fade down starts at timeDo: with 1 s up and 2 s down, one loop lasts 3 s.
    ThereAndBack(engine::Tweens::To(alpha, setAlpha, fadeFull, timeDo).SetEase(engine::Ease::InOutSine),
                 timeDo, engine::Tweens::To(alpha, setAlpha, fade, timeDo2).SetEase(engine::Ease::InOutSine),
                 loop)
        .SetId(static_cast<int64_t>(InstanceId()))
        .SetLink(*this);
}

void FadingSpriteRenderer::Stop() {
    engine::Tweens::Kill(static_cast<int64_t>(InstanceId()));
    SetAlpha(fadeFull);
}

}  // namespace KeloExtension::Animation
