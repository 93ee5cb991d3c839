/*
 * Decides when an animation starts by itself and builds the shared two-leg sequence.
 */
#include "game/world/anim/LoopingAnim.h"

#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

void LoopingAnim::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("autoPlay", autoPlay);
    v("startInEnable", startInEnable);
}

void LoopingAnim::Start() {
    // Start and OnEnable test opposite conditions, so autoPlay does not call Play from both when
    // an object first appears.
    if (autoPlay && !StartInEnable()) Play();
}

void LoopingAnim::OnEnable() {
    if (autoPlay && StartInEnable()) Play();
}

engine::Tween LoopingAnim::ThereAndBack(const engine::Tween& there, float backAt, const engine::Tween& back,
                                        int loops) {
    return engine::Tweens::NewSequence().Append(there).Insert(backAt, back).SetLoops(loops).SetUpdate(true);
}

}  // namespace KeloExtension::Animation
