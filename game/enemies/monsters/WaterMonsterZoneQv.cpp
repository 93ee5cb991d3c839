/*
 * Passes the player's presence on to the monster's canChase flag. Because stay sets it, not just
 * entry, a chase resumes after a revive cleared the flag.
 */
#include "game/enemies/monsters/WaterMonsterZoneQv.h"

#include "game/enemies/monsters/WaterMonsterMoveQv.h"

void WaterMonsterZoneQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("monsterMove", monsterMove);
}

void WaterMonsterZoneQv::OnPlayerStay(PlayerQv& /*player*/) {
    if (WaterMonsterMoveQv* m = monsterMove.Get()) m->canChase = true;
}

void WaterMonsterZoneQv::OnPlayerExit(PlayerQv& /*player*/) {
    if (WaterMonsterMoveQv* m = monsterMove.Get()) m->canChase = false;
}
