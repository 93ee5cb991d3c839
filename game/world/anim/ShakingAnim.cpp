/*
 * Shakes the object with one endless tween, killed before a new one replaces it.
 */
#include "game/world/anim/ShakingAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

void ShakingAnim::Fields(engine::FieldVisitor& v) {
    LoopingAnim::Fields(v);
    v("timeDo", timeDo);
    v("strength", strength);
}

void ShakingAnim::Awake() {
    // Read once, before Play has moved the object. Stop returns here, so it also undoes a move
    // made by other code since.
    rootPosition = GetTransform().LocalPosition();
}

void ShakingAnim::OnDestroy() {
    tween.Kill();
}

void ShakingAnim::Play() {
    tween.Kill();
    tween = engine::Tweens::ShakePosition(GetTransform(), timeDo, strength, 10, 90, false, true)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1);
}

void ShakingAnim::Stop() {
    tween.Kill();
    GetTransform().SetLocalPosition(rootPosition);
}

}  // namespace KeloExtension::Animation
