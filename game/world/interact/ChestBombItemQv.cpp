/*
 * Kills the player who stays in its volume, but only while isActivated, set by the inherited Start
 * or Activate, is true and isExploded is still false.
 */
#include "game/world/interact/ChestBombItemQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/player/PlayerQv.h"
#include "game/world/TrapSfx.h"

void ChestBombItemQv::Fields(engine::FieldVisitor& v) {
    ChestItemQv::Fields(v);
    v("boomEffect", boomEffect);
    v("isExploded", isExploded);
}

void ChestBombItemQv::OnPlayerStay(PlayerQv& player) {
    if (!isActivated || isExploded) return;
    // Set before the death call, so a further stay report finds the bomb spent.
    isExploded = true;
    engine::Log::Info("chest bomb went off: " + GetGameObject().Name());
    player.Die(true, false);
    TrapSfx::Spawn(boomEffect, GetTransform().Position());
    GetGameObject().SetActive(false);
}
