/*
 * Runs one linear tween from the given seconds to 0 and draws each value as text and fill. With 10
 * seconds, the value 7.5 shows "8" and a fill of 0.75.
 */
#include "game/boosters/controls/CountDownGroupQv.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosters/controls/CountdownText.h"

void CountDownGroupQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("progressImage", progressImage);
    v("timeText", timeText);
}

void CountDownGroupQv::OnDestroy() {
    tween.Kill();
}

void CountDownGroupQv::Show(float value, float total) {
    if (engine::Text* t = timeText.Get()) t->SetText(CountdownText::WholeSeconds(value));
    if (engine::Image* image = progressImage.Get()) image->fillAmount = CountdownText::Fraction(value, total);
}

void CountDownGroupQv::CountDown(float seconds) {
    // The old tween has to stop first, or two would write to the same text and fill.
    tween.Kill();
    if (seconds <= 0) {
        Show(0, 0);
        return;
    }
    Show(seconds, seconds);
    // The tween's callback holds a Ref and checks it on each step, so a step after this object is
    // gone draws nothing.
    engine::Ref<CountDownGroupQv> self(this);
    tween = engine::Tweens::Value(seconds, 0, seconds,
                                  [self, seconds](float v) {
                                      if (CountDownGroupQv* me = self.Get()) me->Show(v, seconds);
                                  })
                .SetEase(engine::Ease::Linear)
                .SetUpdate(false)
                .SetLink(*this);
}
