/*
 * Spins the object with one endless tween, measured from the rotation saved in Awake.
 */
#include "game/world/anim/SpinningAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

void SpinningAnim::Fields(engine::FieldVisitor& v) {
    LoopingAnim::Fields(v);
    v("spinX", spinX);
    v("spinY", spinY);
    v("spinZ", spinZ);
    v("reverseX", reverseX);
    v("reverseY", reverseY);
    v("reverseZ", reverseZ);
    v("timeDo", timeDo);
    v("alwayUpdate", alwayUpdate);
}

void SpinningAnim::Awake() {
    restAngles_ = GetTransform().LocalEulerAngles();
}

void SpinningAnim::OnDestroy() {
    spin_.Kill();
}

void SpinningAnim::Play() {
    // LocalAxisAdd adds the turn to the current rotation, so a restart goes back to the rest
    // angles first.
    Stop();
    auto turn = [](bool on, bool reverse) { return on ? (reverse ? -360.0f : 360.0f) : 0.0f; };
    glm::vec3 amount(turn(spinX, reverseX), turn(spinY, reverseY), turn(spinZ, reverseZ));
    // A whole turn ends where it began, so the jump of a Restart loop does not show, and the
    // linear ease keeps the speed even across it.
    spin_ = engine::Tweens::LocalRotate(GetTransform(), amount, timeDo, engine::RotateMode::LocalAxisAdd)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetUpdate(alwayUpdate);
}

void SpinningAnim::Stop() {
    spin_.Kill();
    GetTransform().SetLocalEulerAngles(restAngles_);
}

}  // namespace KeloExtension::Animation
