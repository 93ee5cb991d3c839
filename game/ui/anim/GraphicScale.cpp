/*
 * Grows or shrinks an element between its two configured scales, optionally reporting completion
 * before the tween starts.
 */
#include "game/ui/anim/GraphicScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

void GraphicScale::ApplyConfigs(const ScaleConfig& config) {
    GetTransform().SetLocalScale(config.Scale);
}

void GraphicScale::PlayAnimation(GraphicState state, std::function<void()> onComplete) {
    KillAnimation();
    ApplyConfigs(ConfigOf(Opposite(state)));
    const ScaleConfig& to = ConfigOf(state);
    // Reporting early keeps GUIAnim from waiting for this element. Clearing the callback prevents
    // a second report at the tween's end, which would take another element's place in the count.
    if (!mustWait && onComplete) {
        onComplete();
        onComplete = nullptr;
    }
    engine::Transform* t = &GetTransform();
    running_ = engine::Tweens::To([t] { return t->LocalScale(); }, [t](glm::vec3 s) { t->SetLocalScale(s); },
                                  to.Scale, to.TimeDo);
    FinishTween(running_, to, delayPlay, std::move(onComplete));
}

}  // namespace KeloExtension::Animation
