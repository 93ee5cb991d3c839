/*
 * Draws the session's play time once at the start, then again at each play-time notice.
 */
#include "game/boosters/controls/TimeDisplayQv.h"

#include "engine/ui/Text.h"
#include "game/app/GameplayManagerQv.h"
#include "game/boosters/controls/CountdownText.h"

void TimeDisplayQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("timeText", timeText);
}

void TimeDisplayQv::Start() {
    // Fills the text at once, so the clock does not keep its authored text until the first notice.
    Show(static_cast<float>(GameplayManagerQv::PlayTime()));
    update_ = GameplayManagerQv::OnUpdatePlayTime.Subscribe([this](float seconds) { Show(seconds); });
}

void TimeDisplayQv::OnDestroy() {
    update_.Reset();
}

void TimeDisplayQv::Show(float seconds) {
    if (engine::Text* t = timeText.Get()) t->SetText(CountdownText::Clock(seconds));
}
