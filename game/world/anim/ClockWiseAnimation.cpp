/*
 * Builds an endless two-leg rotation from the authored angles, restarting cleanly on each Play.
 */
#include "game/world/anim/ClockWiseAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

void ClockWiseAnimation::Fields(engine::FieldVisitor& v) {
    LoopingAnim::Fields(v);
    v("timeDo", timeDo);
    v("reverse", reverse);
    v("startAngle", startAngle);
    v("endAngle", endAngle);
    v("ease", ease);
    v("rootAngle", rootAngle);
}

void ClockWiseAnimation::OnDestroy() {
    currentSeq.Kill();
}

void ClockWiseAnimation::Play() {
    currentSeq.Kill();
    engine::Transform& t = GetTransform();
    // Set before the tweens are made, so the swing begins at its start angle wherever the last one
    // stopped.
    t.SetLocalEulerAngles(StartAngle());
    // The second leg is inserted at timeDo, just as the first ends: 0.5 s each way makes a 1 s
    // cycle.
    currentSeq = ThereAndBack(engine::Tweens::LocalRotate(t, EndAngle(), timeDo).SetEase(ease), timeDo,
                              engine::Tweens::LocalRotate(t, StartAngle(), timeDo).SetEase(ease));
}

void ClockWiseAnimation::Stop() {
    currentSeq.Kill();
    glm::vec3 angles = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({angles.x, angles.y, rootAngle});
}

}  // namespace KeloExtension::Animation
