/*
 * Forwards the player's enter and exit calls unfiltered to this instance's own events.
 */
#include "game/world/PlayerTriggerAreaQv.h"

void PlayerTriggerAreaQv::OnPlayerEnter(PlayerQv& player) {
    OnTriggerPlayerEnter.Raise(player);
}

void PlayerTriggerAreaQv::OnPlayerExit(PlayerQv& player) {
    OnTriggerPlayerExit.Raise(player);
}
