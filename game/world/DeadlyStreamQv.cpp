/*
 * Landing always calls for a kill with no revive offer, and only a player with IsInvincible set
 * gets footing.
 */
#include "game/world/DeadlyStreamQv.h"

#include "game/player/PlayerQv.h"

void DeadlyStreamQv::OnPlayerLanded(PlayerQv& player) {
    player.Die(false, false);
}

bool DeadlyStreamQv::IsSkipPlayerLanded(PlayerQv& player) {
    return !player.IsInvincible;
}
