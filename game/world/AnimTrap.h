#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/world/PlayerTriggerQv.h"

namespace engine {
class Animator;
}

// An animated trap (a crusher, a snapping plant): touched by an unshielded player it strikes
// (trigger "Attack") and kills with a revivable kill; the revive sends it back ("FinishAttack").
// A shielded player sets off nothing.
class AnimTrap : public PlayerTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerEnter(PlayerQv& player) override;

    engine::Ref<engine::Animator> animator;

private:
    engine::Subscription onRevive_;
};
