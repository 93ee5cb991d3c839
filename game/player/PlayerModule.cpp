/*
 * Ties seven C++ types to name strings in the type registry, five as components and two as assets.
 */
#include "game/player/PlayerModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/CharacterSoundConfigZ.h"
#include "game/player/ClimbLink.h"
#include "game/player/EnvironmentForceQv.h"
#include "game/player/MovingZoneQv.h"
#include "game/player/PlayerMoveConfigsQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/UnderWaterTriggerQv.h"

void RegisterPlayerTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<PlayerQv>("PlayerQv");
    TypeRegistry::RegisterComponent<EnvironmentForceQv>("EnvironmentForceQv");
    TypeRegistry::RegisterComponent<MovingZoneQv>("MovingZoneQv");
    TypeRegistry::RegisterComponent<UnderWaterTriggerQv>("UnderWaterTriggerQv");
    TypeRegistry::RegisterComponent<ClimbLink>("ClimbLink");
    // The last two go in as assets because PlayerQv does not own them: it refers to them through
    // its moveConfigs and soundConfigs fields.
    TypeRegistry::RegisterAsset<PlayerMoveConfigsQv>("PlayerMoveConfigsQv");
    TypeRegistry::RegisterAsset<CharacterSoundConfigZ>("CharacterSoundConfigZ");
}
