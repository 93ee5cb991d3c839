/*
 * Keeps an on/off state and shows it by switching the check mark's whole object on or off.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("isOn", isOn);
    v("graphic", graphic);
}

void Toggle::Start() {
    // Brings the check mark in line with the starting state, without an event.
    Show();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool on) {
    // Setting the same state again raises nothing.
    if (on == isOn) return;
    isOn = on;
    Show();
    onValueChanged_.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    Show();
}

void Toggle::Show() {
    if (Graphic* g = graphic.Get()) g->GetGameObject().SetActive(isOn);
}

}  // namespace engine
