/*
 * Offers one pooled copy of an item and hands it over a single time. Start reads the unlocked flag
 * and spawns the copy if the item is still due. OnPlayerStay then gives it to the player, and
 * Collected closes the offer and saves that.
 */
#include "game/player/carry/ItemCreatorQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/data/ItemDataZ.h"
#include "game/data/LockedFeatureData.h"
#include "game/player/PlayerQv.h"
#include "game/player/carry/ItemQv.h"
#include "game/util/PoolObjects.h"

void ItemCreatorQv::Fields(engine::FieldVisitor& v) {
    ChestItemQv::Fields(v);
    v("lockData", lockData);
    v("itemData", itemData);
    v("guide", guide);
    v("needCollectAction", needCollectAction);
}

void ItemCreatorQv::Start() {
    ChestItemQv::Start();
    isCollected = lockData && lockData->IsUnlocked();
    // Set before the early return, so a creator whose item was taken earlier also hides its hint.
    if (engine::GameObject* g = guide.Get()) g->SetActive(!isCollected);
    if (isCollected || !itemData) return;
    if (!itemData->ItemTemplate) {
        engine::Log::Warning("item creator '" + GetGameObject().Name() + "': item '" + itemData->ID +
                             "' has no ItemTemplate; nothing to take");
        return;
    }
    auto* item = KeloExtension::PoolObjects::Ins()->Spawn<ItemQv>(itemData->ItemTemplate, &GetTransform());
    if (!item) return;
    item->Data = itemData;
    item->Free(&GetTransform());
    createdItem = engine::Ref<ItemQv>(item);
}

void ItemCreatorQv::OnPlayerStay(PlayerQv& player) {
    if (!isActivated || isCollected || (lockData && lockData->IsUnlocked())) return;
    ItemQv* item = createdItem.Get();
    // The reference can still resolve after the copy was recycled, so its pool state is checked
    // too.
    if (!item || item->IsInPool()) return;
    engine::Ref<ItemCreatorQv> self(this);
    if (needCollectAction) {
        // The pick-up finishes through a callback, which looks the creator up again and does
        // nothing if it is gone by then.
        player.PickUp(*item, &GetTransform(), [self] {
            if (ItemCreatorQv* me = self.Get()) me->Collected();
        });
    } else {
        player.Collect(*item);
        Collected();
    }
}

void ItemCreatorQv::Collected() {
    // Further stay calls stop here even without lockData, whose flag is optional.
    isCollected = true;
    if (lockData) lockData->SetIsUnlocked(true);
    if (engine::GameObject* g = guide.Get()) g->SetActive(false);
    // Written through before it is reported, as coins are: a kill in this frame keeps the item.
    engine::Prefs::Flush();
    engine::Log::Info("item taken: " + (itemData ? itemData->ID : std::string("?")) +
                      (lockData ? " from " + lockData->ID : std::string()));
}
