/*
 * Drives a colour cycle with a routine that starts one tween per colour and waits for it to end.
 * The tweens share an id built from the instance id, so Stop can kill the current one along with
 * the routine.
 */
#include "game/world/anim/ColoringAnim.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace KeloExtension::Animation {

void ColoringAnim::Fields(engine::FieldVisitor& v) {
    LoopingAnim::Fields(v);
    v("timeDo", timeDo);
    v("colors", colors);
}

void ColoringAnim::Awake() {
    spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void ColoringAnim::OnDestroy() {
    engine::Tweens::Kill(TweenId());
}

void ColoringAnim::Play() {
    Stop();
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(Cycle());
}

void ColoringAnim::Stop() {
    engine::Tweens::Kill(TweenId());
    StopAllRoutines();
}

engine::Routine ColoringAnim::Cycle() {
    // The sprite wins when both components exist.
    engine::Color* target = spriteRenderer ? &spriteRenderer->color : image ? &image->color : nullptr;
    if (!target) co_return;
    for (;;) {
        for (size_t i = 0; i < colors.size(); ++i) {
            engine::Tween tween =
                engine::Tweens::To([target] { return *target; }, [target](engine::Color c) { *target = c; },
                                   colors[i], timeDo)
                    .SetEase(engine::Ease::Linear)
                    .SetId(TweenId())
                    .SetLink(*this);
            // Inactive covers a finished tween and a killed one alike. Three colours at 1 s each
            // take about 3 s a pass.
            engine::WaitUntil done{[tween] { return !tween.IsActive(); }};  // a named local: see Routine.h
            co_await done;
        }
        // With no colours the inner loop never waits; without this the routine would spin for ever
        // inside one frame.
        co_await engine::NextFrame{};
    }
}

}  // namespace KeloExtension::Animation
