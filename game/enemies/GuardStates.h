#pragma once

#include "engine/core/Ref.h"
#include "game/bots/StateMachine.h"

namespace engine {
class Transform;
}
class PoliceBotQv;

// A guard's patrol: to the next guard point, a dwell there (facing the point's way), on to the
// next; a chase when the guard needs to chase, idle when it is no longer alive.
class GuardStateQv : public BaseState<PoliceBotQv> {
public:
    void Enter() override;
    void HandleLogic() override;
    void ChangeGuardPoint();

    engine::Ref<engine::Transform> guardPoint;  // empty for a guard without points: it stands
    bool isReachGuardPoint = false;
    float timeReach = 0;  // [s] game time of arrival
};

// After the player over the mesh; the catch within the attack range (not with the session's
// immortality switch on); back to patrol when the chase is off.
class ChaseStateQv : public BaseState<PoliceBotQv> {
public:
    void Enter() override;
    void HandleLogic() override;
};

// Stands still.
class PoliceIdleStateQv : public BaseState<PoliceBotQv> {};
