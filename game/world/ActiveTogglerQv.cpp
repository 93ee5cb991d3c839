/*
 * Switches the owning object's active state; opening and closing both go through SetState and then
 * call the finish callback, if given, before returning.
 */
#include "game/world/ActiveTogglerQv.h"

#include "engine/core/GameObject.h"

void ActiveTogglerQv::Fields(engine::FieldVisitor& v) {
    TogglerQv::Fields(v);
    v("activeOnOpen", activeOnOpen);
}

void ActiveTogglerQv::SetState(bool isOpen) {
    GetGameObject().SetActive(isOpen != activeOnOpen);
}

void ActiveTogglerQv::Open(Finish finish) {
    SetState(true);
    if (finish) finish();
}

void ActiveTogglerQv::Close(Finish finish) {
    SetState(false);
    if (finish) finish();
}
