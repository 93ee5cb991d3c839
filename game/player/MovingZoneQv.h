#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

class BirdMoveQv;

// A trigger volume on something that moves (a bird, a raft, a lift's car): the player's object
// rides along as its child while the player's capsule is inside, and returns under the gameplay
// manager when it leaves. Told by the player's trigger manager, so a teleport off the ride leaves
// it at once. A zone on a bird sets the bird flying each time the player boards.
class MovingZoneQv : public engine::Behaviour, public IPlayerEnterTriggerQv, public IPlayerExitTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnPlayerEnter(PlayerQv& player) override;
    void OnPlayerExit(PlayerQv& player) override;

    engine::Ref<BirdMoveQv> birdMove;  // may be empty
};
