/*
 * Runs the pulse as one tween held in seq, killed before a new Play, on Stop and on destruction,
 * so that two pulses do not pull at the same scale.
 */
#include "game/world/anim/ScaleAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

void ScaleAnim::Fields(engine::FieldVisitor& v) {
    LoopingAnim::Fields(v);
    v("originalScale", originalScale);
    v("targetScale", targetScale);
    v("time", time);
    v("time2", time2);
}

void ScaleAnim::OnDestroy() {
    seq.Kill();
}

void ScaleAnim::Play() {
    seq.Kill();
    engine::Transform& t = GetTransform();
    // A Play in mid-pulse would otherwise begin its first leg from a half-changed scale.
    t.SetLocalScale(originalScale);
    seq = ThereAndBack(engine::Tweens::Scale(t, targetScale, time).SetEase(engine::Ease::InOutSine), time,
                       engine::Tweens::Scale(t, originalScale, time2).SetEase(engine::Ease::InOutSine));
}

void ScaleAnim::Stop() {
    seq.Kill();
    GetTransform().SetLocalScale(originalScale);
}

}  // namespace KeloExtension::Animation
