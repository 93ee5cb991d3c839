/*
 * Tracks whether a finger holds the button and eases its scale toward the matching size once per
 * frame. The pointer events only set or clear isPressed, and LateUpdate() does the scaling. Real
 * and scripted clicks share Click(), which runs the button's own listeners, then the global
 * callback, then the sound.
 */
#include "game/ui/widgets/ButtonScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/ui/audio/AudioManager.h"

namespace KeloExtension::GUI {

void ButtonScale::Fields(engine::FieldVisitor& v) {
    engine::Selectable::Fields(v);
    v("muteClickSound", muteClickSound);
    v("zoomInScale", zoomInScale);
    v("zoomSpeed", zoomSpeed);
}

void ButtonScale::OnDisable() {
    engine::Selectable::OnDisable();
    // A button disabled while held may never get its pointer-up, and would come back shrunken.
    isPressed = false;
}

void ButtonScale::OnPointerDown(const engine::PointerEvent& e) {
    engine::Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    if (OnPointerDownCallback) OnPointerDownCallback();
    isPressed = true;
}

void ButtonScale::OnPointerUp(const engine::PointerEvent& e) {
    engine::Selectable::OnPointerUp(e);
    isPressed = false;
}

void ButtonScale::OnPointerClick(const engine::PointerEvent&) {
    Click();
}

void ButtonScale::Click() {
    if (!IsInteractable()) return;
    // A listener may destroy this button. The reference reveals that, and no member may be touched
    // after it turns empty.
    engine::Ref<ButtonScale> self(this);
    onClick_.Raise();
    if (!self) return;
    if (OnClickButtonCallback) OnClickButtonCallback(GetGameObject().Name());
    if (!muteClickSound) {
        if (auto* audio = Audio::AudioManager::Ins()) audio->PlayButtonClickSFX();
    }
}

void ButtonScale::LateUpdate() {
    // A button made non-interactable while held must not stay pressed.
    if (isPressed && !IsInteractable()) isPressed = false;
    engine::Transform* target = &GetTransform();
    if (transition == engine::Transition::ColorTint && targetGraphic) target = &targetGraphic->GetTransform();
    // The rest scale is 1 on every axis, so an element authored at another scale is drawn to 1.
    glm::vec3 goal(isPressed ? zoomInScale : 1.0f);
    glm::vec3 s = target->LocalScale();
    if (s == goal) return;  // at rest: no transform write
    // With the defaults a press goes 1.0, 0.95, 0.925 and so on toward 0.9. The clamp keeps a
    // speed above 1 from overshooting. The step is per frame, so the pace follows the frame rate.
    glm::vec3 next = s + (goal - s) * std::clamp(zoomSpeed, 0.0f, 1.0f);
    // Halving the distance would take very long to land exactly on the goal. Snapping ends a
    // default press after 11 frames and lets the check above stop the writes.
    if (glm::length(next - goal) < 1e-4f) next = goal;
    target->SetLocalScale(next);
}

}  // namespace KeloExtension::GUI
