/*
 * Covers the screen, runs one pending step at full cover and uncovers it again. Flash starts the
 * Run routine, and OnClosed runs the step if Run did not get to it.
 */
#include "game/ui/screens/FlashGUIQv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void FlashGUIQv::Fields(engine::FieldVisitor& v) {
    BaseGUI::Fields(v);
    v("curtain", curtain);
    v("timeIn", timeIn);
    v("timeHold", timeHold);
    v("timeOut", timeOut);
}

void FlashGUIQv::Flash(std::function<void()> onCovered) {
    onCovered_ = std::move(onCovered);
    if (flashing_) return;
    flashing_ = true;
    if (!GetGameObject().ActiveSelf()) Open();
    SetAlpha(0);
    StartRoutine(Run());
}

void FlashGUIQv::OnClosed() {
    BaseGUI::OnClosed();
    flashing_ = false;
    if (onCovered_) {
        // The member is emptied before the call, so the step cannot run twice and may itself queue
        // a new one.
        std::function<void()> step = std::move(onCovered_);
        onCovered_ = nullptr;
        step();
    }
}

void FlashGUIQv::SetAlpha(float alpha) {
    if (engine::Image* image = curtain.Get()) image->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

engine::Routine FlashGUIQv::FadeAlpha(float from, float to, float duration) {
    const float start = engine::Time::RealTime();
    for (;;) {
        // With a duration of 0.25, 0.1 s gives t = 0.4. A duration of zero or less jumps straight
        // to the end value.
        const float t = duration > 0 ? (engine::Time::RealTime() - start) / duration : 1.0f;
        SetAlpha(from + (to - from) * std::min(t, 1.0f));
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
    }
}

engine::Routine FlashGUIQv::Run() {
    co_await FadeAlpha(0, 1, timeIn);
    co_await engine::WaitRealSeconds{timeHold};
    if (onCovered_) {
        std::function<void()> step = std::move(onCovered_);
        onCovered_ = nullptr;
        step();
    }
    co_await FadeAlpha(1, 0, timeOut);
    // Cleared before closing, so the next Flash starts a new routine.
    flashing_ = false;
    Close();
}
