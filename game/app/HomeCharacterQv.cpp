/*
 * Puts the player on this object's spot when the scene starts, but only while it is not activated,
 * so a player already in play is left alone.
 */
#include "game/app/HomeCharacterQv.h"

#include "engine/core/Transform.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"

void HomeCharacterQv::Start() {
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    PlayerQv* player = gameplay ? gameplay->player.Get() : nullptr;
    if (player && !player->IsActivated) player->SetPosition(GetTransform(), false);
}
