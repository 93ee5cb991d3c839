/*
 * Runs a PoliceBotQv's patrol and chase. Both states first check IsAlive, then NeedChasePlayer,
 * whose answer moves the guard between them. They steer through the agent controller and read the
 * player's position that the guard computed in CalculatePlayer, so they depend on that being kept
 * up to date.
 */
#include "game/enemies/GuardStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/enemies/PoliceBotQv.h"
#include "game/player/PlayerQv.h"
#include "game/world/TrapSfx.h"

namespace {

// The distance includes height, so a guard point more than this above the guard's own position
// does not count as reached.
constexpr float kReachGuardPoint = 1;  // [m]

}  // namespace

void GuardStateQv::Enter() {
    ChangeGuardPoint();
    if (auto* mover = Owner().AgentController().Get()) mover->SetSpeed(Owner().patrolSpeed);
}

void GuardStateQv::ChangeGuardPoint() {
    isReachGuardPoint = false;
    // This advances the ring on every entry into the state: a guard that broke off its walk to
    // point 1 for a chase heads for point 2 afterwards.
    guardPoint = Owner().GetNextGuardPoint();
    if (auto* mover = Owner().AgentController().Get(); mover && guardPoint) mover->SetDestination(guardPoint->Position());
}

void GuardStateQv::HandleLogic() {
    PoliceBotQv& guard = Owner();
    if (!guard.IsAlive) {
        stateMachine->ChangeState<PoliceIdleStateQv>();
        return;
    }
    if (guard.NeedChasePlayer()) {
        stateMachine->ChangeState<ChaseStateQv>();
        return;
    }
    engine::Transform* point = guardPoint.Get();
    if (!point) return;  // no ring to walk: it stands
    if (auto* mover = guard.AgentController().Get()) mover->SetDestination(point->Position());
    const float now = engine::Time::GameTime();
    if (isReachGuardPoint) {
        // Reached at 12 s with a dwell of 2 s, the point is left on the first pass after 14 s.
        if (now > timeReach + guard.TimeChangeGuardPoint) {
            ChangeGuardPoint();
        } else if (guard.lookGuardPont) {
            guard.Rotate(point->Rotation());
        }
    } else if (glm::distance(guard.GetTransform().Position(), point->Position()) < kReachGuardPoint) {
        isReachGuardPoint = true;
        timeReach = now;
    }
}

void ChaseStateQv::Enter() {
    engine::Log::Info(engine::Str("guard '", Owner().GetGameObject().Name(), "': after the player"));
    if (auto* mover = Owner().AgentController().Get()) mover->SetSpeed(Owner().chaseSpeed);
}

void ChaseStateQv::HandleLogic() {
    PoliceBotQv& guard = Owner();
    if (!guard.IsAlive) {
        stateMachine->ChangeState<PoliceIdleStateQv>();
        return;
    }
    // During a catch the chase is neither called off nor steered; the state waits until
    // isAttacking is cleared.
    if (guard.isAttacking) return;
    if (!guard.NeedChasePlayer()) {
        stateMachine->ChangeState<GuardStateQv>();
        return;
    }
    PlayerQv* player = guard.ChasePlayer.Get();
    // NeedChasePlayer does not look at the player's IsAlive, so with a dead player the guard can
    // stay in this state, without a new destination or a second catch.
    if (!player || !player->IsAlive) return;
    if (auto* mover = guard.AgentController().Get()) mover->SetDestination(guard.PlayerPosition());
    if (!guard.IsPlayerInAttackRange()) return;
    engine::Log::Debug("Chasing player");
    GameplayManagerQv* session = GameplayManagerQv::Ins();
    // Checked after steering, so the guard still follows an immortal player and only the catch is
    // left out.
    if (session && session->TurnOnImmortal) return;
    guard.Attack(*player, [] {
        GameplayManagerQv* gm = GameplayManagerQv::Ins();
        if (const GameConfigsZ* configs = gm ? gm->Configs() : nullptr) TrapSfx::Play(configs->Audio.Bonk);
    });
}
