/*
 * Parents the player to a moving carrier on entry and undoes that on exit.
 */
#include "game/player/MovingZoneQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"

void MovingZoneQv::OnPlayerEnter(PlayerQv& player) {
    if (birdMove) birdMove();
    player.GetTransform().SetParent(&GetTransform());
}

void MovingZoneQv::OnPlayerExit(PlayerQv& player) {
    // If the player has since been given another parent, such as a second zone, that one stays.
    if (player.GetTransform().Parent() != &GetTransform()) return;
    if (GameplayManagerQv* gameplay = GameplayManagerQv::Ins())
        gameplay->ResetPlayerParent();
    else
        player.GetTransform().SetParent(nullptr);
}
