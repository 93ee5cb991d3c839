/*
 * Reads and writes the defeat flag through SaveExtension, with false as the default.
 */
#include "game/enemies/bosses/BossDataZ.h"

#include "game/data/SaveExtension.h"

bool BossDataZ::IsDefeated() const {
    return KeloExtension::SaveExtension::GetBool(DefeatedKey(), false);
}

void BossDataZ::SetIsDefeated(bool value) {
    KeloExtension::SaveExtension::SetBool(DefeatedKey(), value);
}
