/*
 * Switches a boss between waiting at its post, chasing the player and standing down. The post and
 * chase states test IsAlive first, then whether a chase is due, and return right after ChangeState
 * so that the state being left gives no further orders. The idle state only stops the movement and
 * adds no transition of its own.
 */
#include "game/enemies/bosses/BossStates.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/enemies/bosses/BossQv.h"
#include "game/world/TrapSfx.h"

void BossPostState::Enter() {
    BossQv& boss = Owner();
    if (NavmeshAgentCControllerQv* agent = boss.AgentController().Get()) {
        agent->SetSpeed(boss.patrolSpeed);
        if (engine::Transform* post = boss.Post()) agent->SetDestination(post->Position());
    }
}

void BossPostState::HandleLogic() {
    BossQv& boss = Owner();
    if (!boss.IsAlive) {
        stateMachine->ChangeState<BossIdleState>();
        return;
    }
    if (boss.NeedChasePlayer()) {
        stateMachine->ChangeState<BossChaseState>();
        return;
    }
    engine::Transform* post = boss.Post();
    NavmeshAgentCControllerQv* agent = boss.AgentController().Get();
    if (!post || !agent) return;
    // Repeated on each pass, so the boss also follows a post that moves.
    agent->SetDestination(post->Position());
    // Takes on the post's facing only when closer than 1 unit; at 0.8 it turns, at 1.5 it is still
    // walking.
    if (glm::distance(boss.GetTransform().Position(), post->Position()) < 1) boss.Rotate(post->Rotation());
}

void BossChaseState::Enter() {
    if (NavmeshAgentCControllerQv* agent = Owner().AgentController().Get()) agent->SetSpeed(Owner().chaseSpeed);
}

void BossChaseState::HandleLogic() {
    BossQv& boss = Owner();
    if (!boss.IsAlive) {
        stateMachine->ChangeState<BossIdleState>();
        return;
    }
    // Checked before the chase test, so a player who leaves the area does not send the boss back
    // to its post in the middle of an attack.
    if (boss.isAttacking) return;
    if (!boss.NeedChasePlayer()) {
        stateMachine->ChangeState<BossPostState>();
        return;
    }
    PlayerQv* player = boss.ChasePlayer.Get();
    if (!player || !player->IsAlive) return;
    if (NavmeshAgentCControllerQv* agent = boss.AgentController().Get()) agent->SetDestination(boss.PlayerPosition());
    if (!boss.IsPlayerInAttackRange()) return;
    engine::Log::Debug("Chasing player");
    GameplayManagerQv* session = GameplayManagerQv::Ins();
    // Here the boss keeps following the player but never starts the attack.
    if (session && session->TurnOnImmortal) return;
    // Captures nothing and looks the session up when it runs, so it cannot hold a stale pointer.
    boss.Attack(*player, [] {
        GameplayManagerQv* s = GameplayManagerQv::Ins();
        if (const GameConfigsZ* c = s ? s->Configs() : nullptr) TrapSfx::Play(c->Audio.Bonk);
    });
}

void BossIdleState::Enter() {
    Owner().StopMove();
}
