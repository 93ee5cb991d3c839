/*
 * Registers three player components with the engine's type registry, each under a string equal to
 * its class name; this has to run before those names are looked up.
 */
#include "game/player/trigger/PlayerTriggerModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/trigger/BackToRoomStartQv.h"
#include "game/player/trigger/PlayerTriggerManagerQv.h"
#include "game/player/trigger/TakeDamageEffectQv.h"

void RegisterPlayerTriggerTypes() {
    engine::TypeRegistry::RegisterComponent<PlayerTriggerManagerQv>("PlayerTriggerManagerQv");
    engine::TypeRegistry::RegisterComponent<TakeDamageEffectQv>("TakeDamageEffectQv");
    engine::TypeRegistry::RegisterComponent<BackToRoomStartQv>("BackToRoomStartQv");
}
