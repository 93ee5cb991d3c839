/*
 * Shows or hides the box through its active state; a true startState means already smashed.
 */
#include "game/world/interact/AttackableBoxQv.h"

#include "engine/core/GameObject.h"

void AttackableBoxQv::BeInteract(PlayerQv& /*player*/) {
    GetGameObject().SetActive(false);
}

void AttackableBoxQv::Init(bool startState) {
    GetGameObject().SetActive(!startState);
}
