/*
 * Registers the carry components under their type names and installs the hook through which the
 * play screen's inventory bar reaches the player. RegisterCarryTypes has to run before the play
 * screen is made, or the bar is not handed over.
 */
#include "game/player/carry/CarryModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/carry/BackPackQv.h"
#include "game/player/carry/InventoryItemUIQv.h"
#include "game/player/carry/InventoryUIQv.h"
#include "game/player/carry/ItemCreatorQv.h"
#include "game/player/carry/ItemHolderQv.h"
#include "game/player/carry/ItemIconQv.h"
#include "game/player/carry/ItemQv.h"
#include "game/player/carry/StorageManagerQv.h"
#include "game/ui/screens/PlayGUIQv.h"
#include "game/ui/widgets/JumpIcon.h"

void RegisterCarryTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<ItemQv>("ItemQv");
    TypeRegistry::RegisterComponent<ItemHolderQv>("ItemHolderQv");
    TypeRegistry::RegisterComponent<BackPackQv>("BackPackQv");
    TypeRegistry::RegisterComponent<StorageManagerQv>("StorageManagerQv");
    TypeRegistry::RegisterComponent<ItemCreatorQv>("ItemCreatorQv");
    TypeRegistry::RegisterComponent<ItemIconQv>("ItemIconQv");
    TypeRegistry::RegisterComponent<InventoryItemUIQv>("InventoryItemUIQv");
    TypeRegistry::RegisterComponent<InventoryUIQv>("InventoryUIQv");
    TypeRegistry::RegisterComponent<JumpIcon>("JumpIcon");
    // The play screen hands its inventory bar over when it is made; the bar fills itself then,
    // and the player rebuilds it on every later data load.
    PlayGUIQv::GiveStorageUI = [](engine::GameObject* storageUI) {
        auto* ui = storageUI ? storageUI->GetComponent<InventoryUIQv>() : nullptr;
        // The player is looked up when the hook is called, so registration can run before any
        // player exists. Without a player or an InventoryUIQv on the object, nothing is handed
        // over.
        GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
        PlayerQv* player = gameplay ? gameplay->player.Get() : nullptr;
        if (!ui || !player) return;
        player->storageUI = engine::Ref<InventoryUIQv>(ui);
        // The reference above is stored even when no world is current, so the player already has
        // the bar when a later load fills it.
        if (gameplay->currentWorld) ui->InitItems();
    };
}
