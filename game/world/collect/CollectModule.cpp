/*
 * Ties component classes to names in the engine's type registry.
 */
#include "game/world/collect/CollectModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/world/collect/CoinQv.h"
#include "game/world/collect/DestroyTriggerQv.h"
#include "game/world/collect/ItemGateQv.h"
#include "game/world/collect/PlayAnimalSoundQv.h"
#include "game/world/collect/PlayerEnterTrackingQv.h"

void RegisterCollectTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<CoinQv>("CoinQv");
    // Its base CollectItemObstacleQv has no entry of its own: Interactable is pure virtual there,
    // so the engine could not create one.
    TypeRegistry::RegisterComponent<ItemGateQv>("ItemGateQv");
    TypeRegistry::RegisterComponent<DestroyTriggerQv>("DestroyTriggerQv");
    TypeRegistry::RegisterComponent<PlayerEnterTrackingQv>("PlayerEnterTrackingQv");
    TypeRegistry::RegisterComponent<PlayAnimalSoundQv>("PlayAnimalSoundQv");
}
