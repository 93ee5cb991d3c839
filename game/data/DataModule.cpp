/*
 * Registers the data records as assets and the data manager as a component, each under a string
 * name, and adds the record checks to the engine's content checks.
 */
#include "game/data/DataModule.h"

#include "engine/core/ContentChecks.h"
#include "engine/core/TypeRegistry.h"
#include "game/data/DataChecks.h"
#include "game/data/DataManagerQv.h"
#include "game/data/HatDataZ.h"
#include "game/data/InteractDataZ.h"
#include "game/data/ListItemDataZ.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/SkinDataZ.h"
#include "game/data/inventory/LimitedInventory.h"

void RegisterDataTypes() {
    using engine::TypeRegistry;
    // Authored data refers to records by these strings, so after renaming a class keep its string,
    // or change the data along with it.
    TypeRegistry::RegisterAsset<LockedFeatureData>("LockedFeatureData");
    TypeRegistry::RegisterAsset<RoomDataZ>("RoomDataZ");
    TypeRegistry::RegisterAsset<ListRoomDataZ>("ListRoomDataZ");
    TypeRegistry::RegisterAsset<WorldDataZ>("WorldDataZ");
    TypeRegistry::RegisterAsset<ListWorldDataZ>("ListWorldDataZ");
    TypeRegistry::RegisterAsset<ItemDataZ>("ItemDataZ");
    TypeRegistry::RegisterAsset<ListItemDataZ>("ListItemDataZ");
    TypeRegistry::RegisterAsset<ObstacleDataZ>("ObstacleDataZ");
    TypeRegistry::RegisterAsset<InteractDataZ>("InteractDataZ");
    TypeRegistry::RegisterAsset<ListInteractDataZ>("ListInteractDataZ");
    TypeRegistry::RegisterAsset<StateDataZ>("StateDataZ");
    TypeRegistry::RegisterAsset<ShopDataZ>("ShopDataZ");
    TypeRegistry::RegisterAsset<SkinDataZ>("SkinDataZ");
    TypeRegistry::RegisterAsset<HatDataZ>("HatDataZ");
    TypeRegistry::RegisterAsset<ListShopDataZ>("ListShopDataZ");
    TypeRegistry::RegisterAsset<ListSkinDataZ>("ListSkinDataZ");
    TypeRegistry::RegisterAsset<InventoryData>("InventoryData");
    TypeRegistry::RegisterAsset<LimitedInventory>("LimitedInventory");
    // A component, unlike the records above, because it has Start and Update to run in a scene.
    TypeRegistry::RegisterComponent<DataManagerQv>("DataManagerQv");
    // Hands over the function without calling it, so no check runs during registration;
    // RunDataChecks needs a current Runtime when it is called.
    engine::ContentChecks::Add("data records", RunDataChecks);
}
