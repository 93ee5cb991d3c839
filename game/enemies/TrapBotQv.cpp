/*
 * Holds what chasers share: setup, the return to the post and the warning sign. Init starts the
 * machine in BomberIdleQv and subscribes Revive to the session's replay; the bomber states then
 * drive the bot and call the subclass's Kill or ReachPationLimit.
 */
#include "game/enemies/TrapBotQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/app/GameplayManagerQv.h"
#include "game/enemies/BomberStates.h"

void TrapBotQv::Fields(engine::FieldVisitor& v) {
    BotCQv<TrapBotQv>::Fields(v);
    v("hideWarning", hideWarning);
    v("waitPoint", waitPoint);
    v("Warning", Warning);
    v("TimeExplode", TimeExplode);
}

void TrapBotQv::OnDestroy() {
    replay_ = {};
}

void TrapBotQv::Init() {
    IsAlive = true;
    stateMachine = std::make_unique<StateMachine<TrapBotQv>>(*this, updateInterval);
    stateMachine->ChangeState<BomberIdleQv>();
    replay_ = GameplayManagerQv::OnReplay.Subscribe([this] { Revive(); });
}

void TrapBotQv::Revive() {
    // BomberBotQv::Explode switches the object off, so a replay has to switch it on again.
    GetGameObject().SetActive(true);
    ChasePlayer.Reset();
    isAttacking = false;
    if (auto* mover = agentController.Get()) {
        mover->Active(true);
        if (engine::Transform* post = waitPoint.Get()) mover->SetPosition(post->Position());
    }
    // Entering idle again also brings back the warning sign.
    if (stateMachine) stateMachine->ChangeState<BomberIdleQv>();
}

void TrapBotQv::ToggleWarning(bool active) {
    if (engine::GameObject* sign = Warning.Get()) sign->SetActive(active && !hideWarning);
}
