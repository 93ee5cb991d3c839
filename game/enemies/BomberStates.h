#pragma once

#include "engine/core/Ref.h"
#include "game/bots/StateMachine.h"

class PlayerQv;
class TrapBotQv;

// At the post with the warning sign; a chase when an unshielded player is in the area.
class BomberIdleQv : public BaseState<TrapBotQv> {
public:
    void Enter() override;
    void HandleLogic() override;
};

// After the player it noticed, even out of its area, until it reaches them (Kill), its patience
// runs out or the player turns invincible (ReachPationLimit).
class BomberChaseStateQv : public BaseState<TrapBotQv> {
public:
    void Enter() override;
    void HandleLogic() override;

    engine::Ref<PlayerQv> chasePlayer;
    float timeStart = 0;  // [s] game time the chase began
};
