/*
 * Turns the movement of one finger, and the tilt of the right gamepad stick, into look deltas
 * raised through a static event. OnPointerDown picks the finger, Update follows it through the
 * touch list, and Release ends the tracking.
 */
#include "game/player/input/UITouchPanelQv.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float kStickDeadZone = 0.15f;
}

void UITouchPanelQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("stickLookSpeed", stickLookSpeed);
}

void UITouchPanelQv::OnPointerDown(const engine::PointerEvent& e) {
    resetTouch = true;
    isTouched = true;
    touchedFingerID = e.pointerId;
    lastTouchPosition = e.position;
    if (engine::InputState* state = engine::Input::State()) {
        // Update compares against touch list positions, so the starting point comes from there too
        // when the finger is listed.
        if (const engine::Touch* touch = state->FindTouch(e.pointerId)) lastTouchPosition = touch->position;
    }
}

void UITouchPanelQv::OnPointerUp(const engine::PointerEvent& e) {
    if (e.pointerId == touchedFingerID) Release();
}

void UITouchPanelQv::Release() {
    isTouched = false;
    touchedFingerID = -1;
}

void UITouchPanelQv::Update() {
    if (isTouched && touchedFingerID >= 0) {
        engine::InputState* state = engine::Input::State();
        const engine::Touch* touch = state ? state->FindTouch(touchedFingerID) : nullptr;
        if (!touch) {
            // A finger that left the touch list without a pointer-up (the system took it) is a release;
            // reading it as position zero would turn the view by its whole distance from the corner in one
            // frame.
            Release();
        } else if (touch->position != lastTouchPosition) {
            glm::vec2 delta = touch->position - lastTouchPosition;
            lastTouchPosition = touch->position;
            if (resetTouch) {
                // The position was stored above but nothing is raised: a press at x 100 that moves
                // to 130 and then 136 reports only the last 6 pixels.
                resetTouch = false;
            } else {
                OnChangeInput.Raise(delta);
            }
        }
    }
    glm::vec2 stick = engine::Input::GetStick(engine::GamepadStick::Right);
    if (glm::length(stick) > kStickDeadZone)
        OnChangeInput.Raise(stick * stickLookSpeed * engine::Time::DeltaTime());
}

void UITouchPanelQv::OnDisable() {
    releaseDelay_.Kill();
    // The touch is kept for 0.1 seconds after disabling, so isTouched does not drop at once.
    releaseDelay_ = engine::Tweens::DelayedCall(
                        0.1f, [this] { Release(); }, true)
                        .SetLink(*this);
}

void UITouchPanelQv::OnDestroy() {
    releaseDelay_.Kill();
    // isTouched is static and outlives this panel, so a panel still tracking a finger has to clear
    // it.
    if (touchedFingerID >= 0) Release();
}

void UITouchPanelQv::OnApplicationPause(bool paused) {
    if (paused) Release();
}

void UITouchPanelQv::OnApplicationFocus(bool focused) {
    if (!focused) Release();
}
