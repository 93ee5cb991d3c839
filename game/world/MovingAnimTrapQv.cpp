/*
 * Contact pauses the mover, strikes and kills; a later revive resumes the mover.
 */
#include "game/world/MovingAnimTrapQv.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerQv.h"

void MovingAnimTrapQv::Fields(engine::FieldVisitor& v) {
    PlayerTriggerQv::Fields(v);
    v("animator", animator);
}

void MovingAnimTrapQv::Start() {
    // OnRevive belongs to the PlayerQv class, not to one kill, so ResumeMove also runs after
    // deaths this trap did not cause.
    onRevive_ = PlayerQv::OnRevive.Subscribe([this] {
        if (ResumeMove) ResumeMove();
    });
}

void MovingAnimTrapQv::OnDestroy() {
    onRevive_.Reset();
}

void MovingAnimTrapQv::OnPlayerEnter(PlayerQv& player) {
    if (player.IsInvincible) return;
    if (PauseMove) PauseMove();
    if (animator) animator->SetTrigger("Attack");
    player.Die(true, false);
}
