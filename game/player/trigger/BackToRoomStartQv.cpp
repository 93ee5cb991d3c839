#include "game/player/trigger/BackToRoomStartQv.h"

#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"

void BackToRoomStartQv::OnPlayerEnter(PlayerQv& player) {
    if (!player.IsAlive) return;  // the death flow places a dead player itself
    if (GameplayManagerQv* gameplay = GameplayManagerQv::Ins()) gameplay->GoToLastRoom();
}
