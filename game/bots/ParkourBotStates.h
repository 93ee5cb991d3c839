#pragma once

#include "game/bots/StateMachine.h"

namespace OruBot {

class ParkourBot;
class BotSuicidePoint;

// Runs from target to target; at each logic step it may start a staged failure (a suicide point
// ahead, checkDieDelay fired, DieRatio won) or a pause (checkRestDelay fired, RestRatio won).
class MoveState : public BaseState<ParkourBot> {
public:
    void HandleLogic() override;
    BotSuicidePoint* suicidePoint = nullptr;  // the candidate of the last check
};

// Stands while the agent finishes its path, for a random time between minTimeRest and maxTimeRest.
class RestState : public BaseState<ParkourBot> {
public:
    void Enter() override;
    void HandleLogic() override;
    float timeEnter = 0;  // [s] game time
    float timeRest = 0;   // [s]
};

// Heads for the chosen suicide point and, within 2 m of it, falls or crashes; gives up after
// the bot's suicideApproachTime.
class SuicideState : public BaseState<ParkourBot> {
public:
    void Enter() override;
    void HandleLogic() override;
    bool isPrepared = false;
    float timeEnter = 0;  // [s] game time
};

// Lies dead for timeRevive, then revives.
class DieState : public BaseState<ParkourBot> {
public:
    void Enter() override;
    void HandleLogic() override;
    float timeEnter = 0;  // [s] game time
};

}  // namespace OruBot
