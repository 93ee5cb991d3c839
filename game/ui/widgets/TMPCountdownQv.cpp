/*
 * Drives a world label from a linear tween whose value is the time left, writing text only when
 * the rounded-up number changes.
 */
#include "game/ui/widgets/TMPCountdownQv.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tweens.h"

void TMPCountdownQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("timeText", timeText);
}

void TMPCountdownQv::OnDestroy() {
    tween.Kill();
}

void TMPCountdownQv::Show(float value) {
    // Rounded up, so 2.1 shows 3 and 0 appears only at the very end; negative input counts as 0.
    int whole = static_cast<int>(std::ceil(std::max(value, 0.0f)));
    if (whole == shown_) return;
    shown_ = whole;
    engine::TextLabel* label = timeText ? timeText.Get() : GetComponent<engine::TextLabel>();
    if (label) label->text = std::to_string(whole);
}

void TMPCountdownQv::CountDown(float seconds, std::function<void()> finish) {
    tween.Kill();
    // No shown number can be -1, so the first Show always writes, even when the new count starts
    // on the number last shown.
    shown_ = -1;
    Show(seconds);
    engine::Ref<TMPCountdownQv> self(this);
    tween = engine::Tweens::Value(seconds, 0, seconds,
                                  [self](float v) {
                                      if (TMPCountdownQv* me = self.Get()) me->Show(v);
                                  })
                .SetEase(engine::Ease::Linear)
                .SetUpdate(false)
                .SetLink(*this);
    if (finish) tween.OnComplete(std::move(finish));
}
