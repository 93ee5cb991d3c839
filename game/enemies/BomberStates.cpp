/*
 * Moves a TrapBotQv from waiting to chasing. The idle state polls ChasePlayer; the chase steers
 * the agent until it calls the bot's Kill or ReachPationLimit. Neither state goes back to idle
 * itself: the bot's Revive does that.
 */
#include "game/enemies/BomberStates.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/TrapBotQv.h"
#include "game/player/PlayerQv.h"

void BomberIdleQv::Enter() {
    if (auto* mover = Owner().AgentController().Get()) mover->Active(true);
    Owner().ToggleWarning(true);
}

void BomberIdleQv::HandleLogic() {
    const PlayerQv* player = Owner().ChasePlayer.Get();
    if (player && !player->IsInvincible) stateMachine->ChangeState<BomberChaseStateQv>();
}

void BomberChaseStateQv::Enter() {
    TrapBotQv& bomber = Owner();
    bomber.ToggleWarning(false);
    chasePlayer = bomber.ChasePlayer;
    if (auto* mover = bomber.AgentController().Get()) mover->Active(true);
    timeStart = engine::Time::GameTime();
}

void BomberChaseStateQv::HandleLogic() {
    TrapBotQv& bomber = Owner();
    PlayerQv* player = chasePlayer.Get();
    // An attack in progress skips the patience check too, so no time-out fires during it.
    if (bomber.isAttacking || !player || !player->IsAlive) return;
    if (player->IsInvincible) {
        bomber.ReachPationLimit();
        return;
    }
    if (auto* mover = bomber.AgentController().Get()) mover->SetDestination(player->GetTransform().Position());
    // Patience comes before reach: begun at 10 s with TimeExplode 5, the chase gives up at 15.1 s
    // even with the player in range.
    if (engine::Time::GameTime() > timeStart + bomber.TimeExplode) {
        bomber.ReachPationLimit();
    } else if (bomber.IsInAttackRange(player->GetTransform().Position())) {
        bomber.Kill(*player);
    }
}
