/*
 * One flag drives both groups to opposite states, and an absent group does not stop the other from
 * switching.
 */
#include "game/world/GroupTogglerQv.h"

#include "engine/core/GameObject.h"

void GroupTogglerQv::Fields(engine::FieldVisitor& v) {
    InstantTogglerQv::Fields(v);
    v("onGroup", onGroup);
    v("offGroup", offGroup);
}

void GroupTogglerQv::SetState(bool isOpen) {
    if (engine::GameObject* on = onGroup.Get()) on->SetActive(isOpen);
    if (engine::GameObject* off = offGroup.Get()) off->SetActive(!isOpen);
}
