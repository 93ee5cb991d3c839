/*
 * Loops a two-step pulse on an image: it grows while fading out, then shrinks while fading in.
 * Play resets the image and builds the sequence in seq; Stop kills it and restores the same
 * resting state, so a disable in mid-pulse does not leave the image half faded.
 */
#include "game/ui/shop/GlowScaleFadeQv.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void GlowScaleFadeQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("autoPlay", autoPlay);
    v("originalScale", originalScale);
    v("targetScale", targetScale);
    v("timeToGrow", timeToGrow);
    v("timeToReset", timeToReset);
    v("image", image);
}

void GlowScaleFadeQv::OnEnable() {
    if (autoPlay) Play();
}

void GlowScaleFadeQv::OnDisable() {
    Stop();
}

void GlowScaleFadeQv::Play() {
    engine::Image* img = image.Get();
    if (!img) {
        engine::Log::Error("Image is not assigned!");
        return;
    }
    seq.Kill();
    engine::Transform& t = img->GetTransform();
    t.SetLocalScale(originalScale);
    img->color.a = 1;
    engine::Ref<engine::Image> ref(img);
    auto alpha = [ref](float a) {
        if (engine::Image* i = ref.Get()) i->color.a = a;
    };
    seq = engine::Tweens::NewSequence();
    // Append adds a step after the earlier ones and Join runs beside the step just appended. With
    // the default times, 0.5 s of growth and 0.1 s of return make a loop of 0.6 s.
    seq.Append(engine::Tweens::Scale(t, targetScale, timeToGrow).SetEase(engine::Ease::InOutSine));
    seq.Join(engine::Tweens::Value(1, 0, timeToGrow, alpha).SetEase(engine::Ease::InOutSine));
    seq.Append(engine::Tweens::Scale(t, originalScale, timeToReset).SetEase(engine::Ease::Linear));
    seq.Join(engine::Tweens::Value(0, 1, timeToReset, alpha).SetEase(engine::Ease::Linear));
    // A loop ends at originalScale and alpha 1, where the next one begins, so the repeat shows no
    // jump.
    seq.SetLoops(-1);
    seq.SetUpdate(true);
    seq.SetLink(*this);
}

void GlowScaleFadeQv::Stop() {
    seq.Kill();
    if (engine::Image* img = image.Get()) {
        img->GetTransform().SetLocalScale(originalScale);
        img->color.a = 1;
    }
}
