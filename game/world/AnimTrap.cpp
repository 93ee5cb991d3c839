/*
 * Strikes and kills when a vulnerable player enters, and holds a revive subscription from Start to
 * OnDestroy that plays the return on every revive, whatever caused the death.
 */
#include "game/world/AnimTrap.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerQv.h"

void AnimTrap::Fields(engine::FieldVisitor& v) {
    PlayerTriggerQv::Fields(v);
    v("animator", animator);
}

void AnimTrap::Start() {
    onRevive_ = PlayerQv::OnRevive.Subscribe([this] {
        if (animator) animator->SetTrigger("FinishAttack");
    });
}

void AnimTrap::OnDestroy() {
    onRevive_.Reset();
}

void AnimTrap::OnPlayerEnter(PlayerQv& player) {
    if (player.IsInvincible) return;
    if (animator) animator->SetTrigger("Attack");
    player.Die(true, false);
}
