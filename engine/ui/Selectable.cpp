/*
 * Counts the fingers held on a control and derives its pressed look from that count and from
 * whether it may be used. Pointer events and disabling change the count first and then call
 * ApplyState, which reads it; the tint is computed only when asked for.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Selectable::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("interactable", interactable);
    v("transition", transition);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
    v("pressedScale", pressedScale);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

void Selectable::OnDisable() {
    // Clearing the count before ApplyState makes it undo a pressed scale, so the object is not
    // left shrunken while disabled.
    pressed_ = 0;
    ApplyState();
    if (UiSystem* ui = GetGameObject().GetRuntime().Get<UiSystem>()) ui->MarkChanged();
}

// Climbs from this object upwards. A disabled group has no say, and a group that ignores its
// parents is still checked itself before it ends the climb.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (auto* g = t->GetGameObject().GetComponent<CanvasGroup>(); g && g->Enabled()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

void Selectable::ApplyState() {
    bool down = pressed_ > 0 && IsInteractable();
    if (transition == Transition::Scale) {
        Transform& t = GetTransform();
        // scaled_ lets the factor in once, however many fingers press: 1 becomes 0.92, and the
        // division restores 1. That needs pressedScale to be nonzero and unchanged in between.
        if (down && !scaled_) {
            t.SetLocalScale(t.LocalScale() * pressedScale);
            scaled_ = true;
        } else if (!down && scaled_) {
            t.SetLocalScale(t.LocalScale() / pressedScale);
            scaled_ = false;
        }
    }
}

Color Selectable::CurrentTint() const {
    if (transition != Transition::ColorTint) return Color::White();
    if (!IsInteractable()) return disabledColor;
    return pressed_ > 0 ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // Counted even when not interactable, so that the matching release stays balanced; only the
    // event is withheld.
    ++pressed_;
    ApplyState();
    if (IsInteractable()) onDown_.Raise();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    if (pressed_ > 0) --pressed_;
    ApplyState();
    if (IsInteractable()) onUp_.Raise();
}

}  // namespace engine
