/*
 * Reacts to the player's touch by halting the carrying mover, triggering the animation and
 * killing. The resume is driven by the global revive event, so it also runs after deaths this trap
 * did not cause.
 */
#include "game/world/MovingAnimTrapQv.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerQv.h"
#include "game/world/MoveObjectQv.h"

void MovingAnimTrapQv::Fields(engine::FieldVisitor& v) {
    PlayerTriggerQv::Fields(v);
    v("animator", animator);
    v("moveObject", moveObject);
}

void MovingAnimTrapQv::Start() {
    onRevive_ = PlayerQv::OnRevive.Subscribe([this] {
        if (MoveObjectQv* mover = moveObject.Get()) mover->ResumeMove();
    });
}

void MovingAnimTrapQv::OnDestroy() {
    onRevive_.Reset();
}

void MovingAnimTrapQv::OnPlayerEnter(PlayerQv& player) {
    if (player.IsInvincible) return;
    if (MoveObjectQv* mover = moveObject.Get()) mover->PauseMove();
    if (animator) animator->SetTrigger("Attack");
    player.Die(true, false);
}
