/*
 * Carries the player by reparenting: entering makes the player a child of the zone, leaving undoes
 * it.
 */
#include "game/player/MovingZoneQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/world/BirdMoveQv.h"

void MovingZoneQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("birdMove", birdMove);
}

void MovingZoneQv::OnPlayerEnter(PlayerQv& player) {
    if (BirdMoveQv* bird = birdMove.Get()) bird->Move();
    player.GetTransform().SetParent(&GetTransform());
}

void MovingZoneQv::OnPlayerExit(PlayerQv& player) {
    // If something else has become the parent meanwhile, such as a second zone entered before this
    // exit, the player stays with it.
    if (player.GetTransform().Parent() != &GetTransform()) return;
    if (GameplayManagerQv* gameplay = GameplayManagerQv::Ins())
        gameplay->ResetPlayerParent();
    else
        player.GetTransform().SetParent(nullptr);
}
