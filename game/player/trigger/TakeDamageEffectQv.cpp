/*
 * Plays a three-stage flash by changing the alpha of one image. Play starts a fade in, whose
 * completion starts a timed hold, whose end starts the fade out. Each stage replaces the last one
 * in tween, so killing tween stops the whole chain.
 */
#include "game/player/trigger/TakeDamageEffectQv.h"

#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void TakeDamageEffectQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("effectImage", effectImage);
    v("timeAppear", timeAppear);
    v("timeStay", timeStay);
    v("timeDisapear", timeDisapear);
}

void TakeDamageEffectQv::Start() {
    if (engine::Image* image = effectImage.Get()) image->color.a = 0;
}

void TakeDamageEffectQv::Update() {
    if (engine::Input::GetKeyDown(engine::Key::L)) Play();
}

void TakeDamageEffectQv::OnDestroy() {
    tween.Kill();
}

void TakeDamageEffectQv::Play() {
    tween.Kill();
    if (!effectImage) return;
    // With the default times the flash lasts 0.1 + 0.2 + 0.3 = 0.6 seconds.
    Fade(1, timeAppear, [this] {
        tween = engine::Tweens::DelayedCall(
            timeStay, [this] { Fade(0, timeDisapear, {}); }, true);
        tween.SetLink(*this);
    });
}

void TakeDamageEffectQv::Fade(float alpha, float duration, std::function<void()> then) {
    engine::Image* image = effectImage.Get();
    // If the image is gone no tween starts and then is dropped, which ends the chain.
    if (!image) return;
    tween = engine::Tweens::To([image] { return image->color.a; }, [image](float a) { image->color.a = a; },
                               alpha, duration)
                .SetTarget(image)
                .SetLink(*image);
    if (then) tween.OnComplete(std::move(then));
}
