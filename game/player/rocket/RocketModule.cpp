/*
 * Registers the launcher and its bullet with the engine's type registry under the name strings
 * given here.
 */
#include "game/player/rocket/RocketModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/rocket/RocketBulletQv.h"
#include "game/player/rocket/RocketLauncherQv.h"

void RegisterRocketTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<RocketLauncherQv>("RocketLauncherQv");
    TypeRegistry::RegisterComponent<RocketBulletQv>("RocketBulletQv");
}
