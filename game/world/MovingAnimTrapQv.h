#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/world/PlayerTriggerQv.h"

namespace engine {
class Animator;
}
class MoveObjectQv;

// An animated trap carried along a path (a patrolling saw cart). Touched by an unshielded
// player it stops its path mover, strikes ("Attack") and kills with a revivable kill; the revive
// sets the mover going again (the animator is left as it is). A shielded player sets off nothing.
class MovingAnimTrapQv : public PlayerTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerEnter(PlayerQv& player) override;

    engine::Ref<engine::Animator> animator;
    engine::Ref<MoveObjectQv> moveObject;  // the path mover that carries the trap (may be empty)

private:
    engine::Subscription onRevive_;
};
