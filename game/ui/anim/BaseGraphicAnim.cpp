/*
 * Holds what the element animations share: the tween settings common to their runs, and the way a
 * run is stopped.
 */
#include "game/ui/anim/BaseGraphicAnim.h"

namespace KeloExtension::Animation {

void BaseGraphicAnim::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("ControlByGUIAnim", ControlByGUIAnim);
    v("mustWait", mustWait);
    v("delayPlay", delayPlay);
}

void BaseGraphicAnim::FinishTween(engine::Tween& t, const GraphicConfigBase& c, float delay,
                                  std::function<void()> onComplete) const {
    t.SetEase(c.Ease).SetUpdate(true).SetLink(*this).SetDelay(delay);
    if (onComplete) t.OnComplete(std::move(onComplete));
}

void BaseGraphicAnim::KillAnimation() {
    running_.Kill(false);
    // Dropping the handle leaves no old run for a later kill to reach.
    running_ = engine::Tween();
}

}  // namespace KeloExtension::Animation
