/*
 * Kills on landing, with mustDie choosing both the kind of kill and the footing rule.
 */
#include "game/world/TrapGroundQv.h"

#include "game/player/PlayerQv.h"

void TrapGroundQv::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("mustDie", mustDie);
}

void TrapGroundQv::OnPlayerLanded(PlayerQv& player) {
    if (mustDie) {
        player.Die(false, true);
    } else {
        player.Die(true, false);
    }
}

bool TrapGroundQv::IsSkipPlayerLanded(PlayerQv& player) {
    // With mustDie the answer is false for everyone, so the landing counts as footing although it
    // kills.
    return !mustDie && !player.IsInvincible;
}
