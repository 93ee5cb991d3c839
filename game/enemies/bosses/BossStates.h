#pragma once

#include "game/bots/StateMachine.h"

class BossQv;

// The boss's guard states: at its post, chasing the player, and down (standing still).

class BossPostState : public BaseState<BossQv> {
public:
    void Enter() override;
    void HandleLogic() override;
};

class BossChaseState : public BaseState<BossQv> {
public:
    void Enter() override;
    void HandleLogic() override;
};

class BossIdleState : public BaseState<BossQv> {
public:
    void Enter() override;
};
