/*
 * Start hides the effect object, and entering the volume while isActive is set shows it and kills.
 */
#include "game/world/HiddenTrapQv.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerQv.h"

void HiddenTrapQv::Fields(engine::FieldVisitor& v) {
    PlayerTriggerQv::Fields(v);
    v("isActive", isActive);
    v("effect", effect);
}

void HiddenTrapQv::Start() {
    if (effect) effect->SetActive(false);
}

void HiddenTrapQv::OnPlayerEnter(PlayerQv& player) {
    if (!isActive) return;
    if (effect) effect->SetActive(true);
    // There is no shield test here: the effect is already shown, and refusing the death is left to
    // Die.
    player.Die(true, false);
}
