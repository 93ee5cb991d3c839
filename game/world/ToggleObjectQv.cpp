/*
 * Links a button's click to an object's active flag; the flag is read afresh on each click, so
 * changes made elsewhere in between are respected. Either reference may be empty.
 */
#include "game/world/ToggleObjectQv.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void ToggleObjectQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("activeButton", activeButton);
    v("objectAffected", objectAffected);
}

void ToggleObjectQv::Start() {
    if (engine::Button* button = activeButton.Get())
        click_ = button->OnClick().Subscribe([this] { Toggle(); });
}

void ToggleObjectQv::OnDestroy() {
    click_.Reset();
}

void ToggleObjectQv::Toggle() {
    if (engine::GameObject* go = objectAffected.Get()) go->SetActive(!go->ActiveSelf());
}
