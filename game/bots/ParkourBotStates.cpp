/*
 * Decides what a bot does next, one state at a time. Running can lead to a rest or a staged
 * failure, a rest leads back to running, and a failure ends in death or, when given up, in running
 * again; death ends with the revival. MoveState passes the chosen point to SuicideState through
 * the bot's suicidePoint.
 */
#include "game/bots/ParkourBotStates.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/bots/AgentController.h"
#include "game/bots/BotSuicidePoint.h"
#include "game/bots/ParkourBot.h"
#include "game/util/RandomExtension.h"

namespace OruBot {

using KeloExtension::RandomExtension;

void MoveState::HandleLogic() {
    ParkourBot& bot = Owner();
    if (!bot.IsConnected) return;
    AgentController* controller = bot.Controller();
    // Neither a failure nor a rest may start while the agent is crossing a link; the steering
    // below goes on regardless.
    if (controller && !controller->isDoingOffMeshLink) {
        suicidePoint = bot.GetSuicidePoint();
        // The delay is asked only with a point ahead, so a firing is not spent where no failure is
        // possible. A lost draw costs the whole delay, but the rest check still follows in the
        // same step.
        if (suicidePoint && bot.checkDieDelay.Call() && RandomExtension::Bool(bot.Configs.DieRatio)) {
            bot.suicidePoint = suicidePoint;
            stateMachine->ChangeState<SuicideState>();
            return;
        }
        if (bot.checkRestDelay.Call() && RandomExtension::Bool(bot.Configs.RestRatio)) {
            stateMachine->ChangeState<RestState>();
            return;
        }
    }
    if (engine::Transform* target = bot.moveTarget.Get()) {
        // Renewed at each logic step, which also picks up the target that CompleteTarget chose in
        // the step before.
        if (controller) controller->SetDestination(target->Position());
        if (bot.IsReachTarget(target->Position())) bot.CompleteTarget();
    }
}

void RestState::Enter() {
    ParkourBot& bot = Owner();
    timeEnter = engine::Time::GameTime();
    timeRest = engine::Random::Global().Range(bot.minTimeRest, bot.maxTimeRest);
}

void RestState::HandleLogic() {
    if (engine::Time::GameTime() > timeEnter + timeRest) stateMachine->ChangeState<MoveState>();
}

void SuicideState::Enter() {
    isPrepared = false;
    timeEnter = engine::Time::GameTime();
}

void SuicideState::HandleLogic() {
    ParkourBot& bot = Owner();
    // Once the failure is running, the approach must neither steer the bot, time out nor start it
    // a second time.
    if (bot.IsSuiciding) return;
    BotSuicidePoint* point = bot.suicidePoint.Get();
    const bool late = engine::Time::GameTime() > timeEnter + bot.suicideApproachTime;
    if (!point || late) {
        // Gone with its area, or out of reach (far from the mesh, a stopping distance that keeps
        // the bot away): the bot runs on instead of standing there for ever.
        bot.suicidePoint.Reset();
        stateMachine->ChangeState<MoveState>();
        return;
    }
    const glm::vec3 at = point->GetTransform().Position();
    if (AgentController* controller = bot.Controller()) controller->SetDestination(at);
    if (glm::distance(bot.GetTransform().Position(), at) > 2.0f) return;
    isPrepared = true;
    // Called later, when the fall or crash has ended, so it captures the state and asks for the
    // owner again.
    auto finish = [this] {
        ParkourBot& owner = Owner();
        owner.Die();
        owner.suicidePoint.Reset();
        stateMachine->ChangeState<DieState>();
    };
    if (point->SuicideType == SuicideType::Crash) {
        bot.CrashSuicide(finish, point->CrashDistance);
    } else {
        bot.FallSuicide(finish);
    }
}

void DieState::Enter() {
    timeEnter = engine::Time::GameTime();
}

void DieState::HandleLogic() {
    ParkourBot& bot = Owner();
    // With timeRevive 3, a bot that died at 10 s revives at the first logic step after 13 s.
    // Revive comes before the change, so MoveState starts with a living bot.
    if (engine::Time::GameTime() <= timeEnter + bot.timeRevive) return;
    bot.Revive();
    stateMachine->ChangeState<MoveState>();
}

}  // namespace OruBot
