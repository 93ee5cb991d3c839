/*
 * Enters the bosses' classes in the engine's type registry under fixed name strings, the defeat
 * record as an asset and the four behaviours as components; renaming a class does not change its
 * registered name.
 */
#include "game/enemies/bosses/BossesModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/bosses/BossDataZ.h"
#include "game/enemies/bosses/BossHPBarQv.h"
#include "game/enemies/bosses/BossQv.h"
#include "game/enemies/bosses/GooBossQv.h"
#include "game/enemies/bosses/RocketGooBulletQv.h"

void RegisterBossTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterAsset<BossDataZ>("BossDataZ");
    TypeRegistry::RegisterComponent<BossQv>("BossQv");
    TypeRegistry::RegisterComponent<BossHPBarQv>("BossHPBarQv");
    TypeRegistry::RegisterComponent<GooBossQv>("GooBossQv");
    TypeRegistry::RegisterComponent<RocketGooBulletQv>("RocketGooBulletQv");
}
