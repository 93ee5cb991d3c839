/*
 * Turns the open state into the object's active flag, inverted when activeOnOpen is set.
 */
#include "game/world/ActiveTogglerQv.h"

#include "engine/core/GameObject.h"

void ActiveTogglerQv::Fields(engine::FieldVisitor& v) {
    InstantTogglerQv::Fields(v);
    v("activeOnOpen", activeOnOpen);
}

void ActiveTogglerQv::SetState(bool isOpen) {
    // Open with activeOnOpen true compares equal, so the object is hidden.
    GetGameObject().SetActive(isOpen != activeOnOpen);
}
