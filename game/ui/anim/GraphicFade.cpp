/*
 * Fades an element by tweening its canvas group's alpha from the opposite state's value to the
 * asked one.
 */
#include "game/ui/anim/GraphicFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace KeloExtension::Animation {

engine::CanvasGroup& GraphicFade::Group() {
    auto* g = GetComponent<engine::CanvasGroup>();
    return g ? *g : *GetGameObject().AddComponent<engine::CanvasGroup>();
}

void GraphicFade::ApplyConfigs(const FadeConfig& config) {
    Group().alpha = config.Alpha;
}

void GraphicFade::PlayAnimation(GraphicState state, std::function<void()> onComplete) {
    KillAnimation();
    // Sets the start value whatever alpha a killed run left behind; with the default
    // configurations, showing goes from 0 to 1 in 0.5 seconds.
    ApplyConfigs(ConfigOf(Opposite(state)));
    const FadeConfig& to = ConfigOf(state);
    engine::CanvasGroup* g = &Group();
    running_ =
        engine::Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to.Alpha, to.TimeDo);
    FinishTween(running_, to, 0, std::move(onComplete));
}

}  // namespace KeloExtension::Animation
