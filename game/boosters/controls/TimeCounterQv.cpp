/*
 * Drives a badge with one linear tween from the given seconds to 0, showing its game object for
 * the count and hiding it afterwards. The finish callback travels inside the tween's completion
 * handler, so it lives and dies with that tween.
 */
#include "game/boosters/controls/TimeCounterQv.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosters/controls/CountdownText.h"

void TimeCounterQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("text", text);
    v("warningColor", warningColor);
    v("progressImage", progressImage);
}

void TimeCounterQv::OnDestroy() {
    tween.Kill();
}

void TimeCounterQv::Show(float value, float total) {
    if (engine::Text* t = text.Get()) {
        t->SetText(CountdownText::WholeSeconds(value));
        // The colour turns together with the digit: 3.2 shows a white "4", while 3.0 shows "3" in
        // the warning colour.
        t->color = value > WarningFrom ? engine::Color::White() : warningColor;
    }
    if (engine::Image* image = progressImage.Get()) image->fillAmount = CountdownText::Fraction(value, total);
}

void TimeCounterQv::CountDown(float seconds, std::function<void()> finish) {
    tween.Kill();
    // Here finish runs inside this call, before CountDown returns, so a caller must be ready for
    // it by then.
    if (seconds <= 0) {
        GetGameObject().SetActive(false);
        if (finish) finish();
        return;
    }
    GetGameObject().SetActive(true);
    Show(seconds, seconds);
    engine::Ref<TimeCounterQv> self(this);
    tween = engine::Tweens::Value(seconds, 0, seconds,
                                  [self, seconds](float v) {
                                      if (TimeCounterQv* me = self.Get()) me->Show(v, seconds);
                                  })
                .SetEase(engine::Ease::Linear)
                .SetUpdate(false)
                .SetLink(*this)
                .OnComplete([self, finish = std::move(finish)] {
                    // Hiding comes before finish, so a finish that starts a new count on this
                    // badge leaves it visible; the other way round the new count would be hidden.
                    if (TimeCounterQv* me = self.Get()) me->GetGameObject().SetActive(false);
                    if (finish) finish();
                });
}

void TimeCounterQv::StopCountDown() {
    tween.Kill();
    GetGameObject().SetActive(false);
}
