/*
 * Plays a scale bounce as a two-step tween sequence: Play builds and starts it, and hiding or
 * destroying the component ends it.
 */
#include "game/world/interact/SpringAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace KeloExtension::Animation {

void SpringAnimation::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("target", target);
    v("startScale", startScale);
    v("upScale", upScale);
    v("originalScale", originalScale);
}

void SpringAnimation::OnDisable() {
    // A bounce cut short (the object hidden, recycled) leaves the rest scale, not a swollen one.
    if (seq_.IsActive()) seq_.Complete();
}

void SpringAnimation::OnDestroy() {
    seq_.Kill();
}

void SpringAnimation::Play() {
    if (seq_.IsActive()) seq_.Complete();
    engine::Transform& t = target ? *target.Get() : GetTransform();
    // Set at once, so the first tween starts from startScale whatever scale the transform had.
    t.SetLocalScale(startScale);
    // The handle is replaced, so OnDisable and OnDestroy act on the latest bounce.
    seq_ = engine::Tweens::NewSequence();
    seq_.Append(engine::Tweens::Scale(t, upScale, 0.1f).SetEase(engine::Ease::InOutSine));
    seq_.Append(engine::Tweens::Scale(t, originalScale, 0.2f).SetEase(engine::Ease::InOutSine));
    seq_.SetUpdate(true);
    seq_.SetLink(*this);
}

}  // namespace KeloExtension::Animation
