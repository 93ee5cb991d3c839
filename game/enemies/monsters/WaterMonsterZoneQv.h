#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

class WaterMonsterMoveQv;

// The stretch of water a water monster guards (a trigger volume): the monster chases while the
// player stays in it and turns home once the player leaves. Told by the player's trigger
// manager, so a teleport out of the water (a revive, a restart) counts as leaving too.
class WaterMonsterZoneQv : public engine::Behaviour, public IPlayerStayTriggerQv, public IPlayerExitTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnPlayerStay(PlayerQv& player) override;
    void OnPlayerExit(PlayerQv& player) override;

    engine::Ref<WaterMonsterMoveQv> monsterMove;
};
