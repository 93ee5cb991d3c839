/*
 * Moves visible item copies between the hand and the back and keeps them in step with the item
 * records. Init rebuilds them from the owned records, Collect places a newly taken one, and
 * HoldIfContain brings a wanted one into the hand. A hand item that must survive is taken out with
 * Pop before Hold is called, because Hold recycles whatever the hand still contains. Stock running
 * out arrives through ItemDataZ::OnConsume, and the holder's change event is passed on as
 * OnChangeHolding.
 */
#include "game/player/carry/StorageManagerQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ItemDataZ.h"
#include "game/data/ListItemDataZ.h"
#include "game/data/WorldDataZ.h"
#include "game/player/carry/BackPackQv.h"
#include "game/player/carry/ItemHolderQv.h"
#include "game/player/carry/ItemQv.h"
#include "game/util/PoolObjects.h"

namespace {
// Matches by id, not by pointer, and skips null entries.
bool InList(const std::vector<std::shared_ptr<ItemDataZ>>& list, const ItemDataZ& record) {
    for (const auto& item : list) {
        if (item && item->HasSameID(record)) return true;
    }
    return false;
}
}  // namespace

void StorageManagerQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("backpack", backpack);
    v("holder", holder);
}

void StorageManagerQv::Awake() {
    engine::Ref<StorageManagerQv> self(this);
    // The event is shared by all records, so items that are not in the hand are reported here too.
    consumeSub_ = ItemDataZ::OnConsume.Subscribe([self](ItemDataZ* record, int quantity) {
        if (StorageManagerQv* me = self.Get(); me && record) me->OnItemConsume(*record, quantity);
    });
    if (ItemHolderQv* h = holder.Get()) {
        holdingSub_ = h->OnChangeHoldingItem.Subscribe([self] {
            if (StorageManagerQv* me = self.Get()) me->OnChangeHolding.Raise();
        });
    }
}

void StorageManagerQv::OnDestroy() {
    consumeSub_.Reset();
    holdingSub_.Reset();
}

ItemQv* StorageManagerQv::HoldingItem() const {
    ItemHolderQv* h = holder.Get();
    return h ? h->HoldingItem() : nullptr;
}

CarryType StorageManagerQv::CarryingType() const {
    ItemQv* item = HoldingItem();
    return item ? item->CarryType : CarryType::Normal;
}

ItemQv* StorageManagerQv::Spawn(const std::shared_ptr<ItemDataZ>& record) {
    if (!record || !record->ItemTemplate) {
        if (record) engine::Log::Warning("storage: item '" + record->ID + "' has no ItemTemplate; not shown");
        return nullptr;
    }
    auto* item = KeloExtension::PoolObjects::Ins()->Spawn<ItemQv>(record->ItemTemplate, &GetTransform());
    if (!item) {
        engine::Log::Warning("storage: the template of item '" + record->ID + "' has no ItemQv; not shown");
        return nullptr;
    }
    item->Data = record;
    return item;
}

void StorageManagerQv::Init() {
    // Read before the hand is emptied: clearing the hand saves an empty hand item.
    const std::string holdingID = ListItemDataZ::HoldingID();
    ClearItem();
    DataManagerQv* data = DataManagerQv::Ins();
    std::shared_ptr<WorldDataZ> world = WorldDataZ::Current();
    ItemHolderQv* h = holder.Get();
    BackPackQv* back = backpack.Get();
    if (!data || !data->Items || !world || !h || !back) return;
    for (const std::shared_ptr<ItemDataZ>& record : data->Items->OwnedItems()) {
        // Owned items of other worlds keep their quantity but get no visible copy.
        if (!InList(world->Items, *record)) continue;
        ItemQv* item = Spawn(record);
        if (!item) continue;
        if (record->HasSameID(holdingID) || record->mustHold) {
            // Two candidates for the hand: the later one wins and the earlier is still carried.
            if (ItemQv* earlier = h->Pop()) back->AddItem(earlier);
            h->Hold(item);
        } else {
            back->AddItem(item);
        }
    }
}

void StorageManagerQv::Collect(ItemQv* item) {
    if (!item) return;
    if (item->Replace) {
        ReplaceHolding(item);
    } else {
        CheckHold(item);
    }
}

void StorageManagerQv::CheckHold(ItemQv* item) {
    ItemHolderQv* h = holder.Get();
    if (!item || !h) return;
    if (!h->IsHoldingItem()) {
        h->Hold(item);
    } else if (BackPackQv* back = backpack.Get()) {
        back->Collect(item);
    }
}

void StorageManagerQv::ReplaceHolding(ItemQv* item) {
    ItemHolderQv* h = holder.Get();
    if (!item || !h) return;
    // Has to come before Hold, which would otherwise recycle the old hand item instead of keeping
    // it.
    StoreAllInBackpack();
    h->Hold(item);
}

void StorageManagerQv::StoreAllInBackpack() {
    ItemHolderQv* h = holder.Get();
    BackPackQv* back = backpack.Get();
    if (!h || !back || !h->IsHoldingItem()) return;
    // Pop leaves the saved hand id as it was; it changes with the next Hold or ClearItems.
    back->Collect(h->Pop());
}

bool StorageManagerQv::HoldIfContain(const ItemDataZ& record) {
    ItemHolderQv* h = holder.Get();
    BackPackQv* back = backpack.Get();
    if (!h || !back) return false;
    if (HasItem(record)) return true;
    // Taken off the back before the hand is touched, so a failed search changes nothing.
    ItemQv* found = back->TryPop(record.ID);
    if (!found) return false;
    // OnChangeHolding is raised twice on this path: by Pop, while the hand is empty, and again by
    // Hold. Listeners must cope with the empty hand in between.
    if (ItemQv* previous = h->Pop()) back->AddItem(previous);
    h->Hold(found);
    return true;
}

bool StorageManagerQv::HoldIfContain(const std::vector<std::shared_ptr<ItemDataZ>>& records) {
    for (const auto& record : records) {
        if (record && HoldIfContain(*record)) return true;
    }
    return false;
}

void StorageManagerQv::HoldBackPackItem() {
    ItemHolderQv* h = holder.Get();
    BackPackQv* back = backpack.Get();
    if (!h || !back || h->IsHoldingItem()) return;
    // Hold ignores null, so if the back gives nothing the hand simply stays empty.
    h->Hold(back->PopLast());
}

void StorageManagerQv::ConsumeHoldingItem() {
    if (ItemHolderQv* h = holder.Get()) h->Consume();
}

bool StorageManagerQv::HasItem(const ItemDataZ& record) const {
    ItemQv* item = HoldingItem();
    return item && item->Data && item->Data->HasSameID(record);
}

ItemQv* StorageManagerQv::PopHolding() {
    ItemHolderQv* h = holder.Get();
    return h ? h->Pop() : nullptr;
}

void StorageManagerQv::ClearItem() {
    if (ItemHolderQv* h = holder.Get()) h->ClearItems();
    if (BackPackQv* back = backpack.Get()) back->ClearItems();
}

void StorageManagerQv::Attack(BossQv& boss) {
    if (ItemQv* item = HoldingItem()) item->Attack(boss);
}

void StorageManagerQv::SetNewSlot(engine::Transform* handSlot, engine::Transform* backPackSlot) {
    if (ItemHolderQv* h = holder.Get()) {
        // The slot is set first because UpdateSlot hangs the held item on whatever Slot() returns
        // at that moment.
        h->slot = engine::Ref<engine::Transform>(handSlot);
        h->UpdateSlot();
    }
    if (BackPackQv* back = backpack.Get()) {
        back->slot = engine::Ref<engine::Transform>(backPackSlot);
        back->UpdateSlot();
    }
}

// Reacts to the quantity left, not the amount used: going from 3 to 2 returns at once, going from
// 1 to 0 removes the copy. For the hand item this can run inside ItemHolderQv::Consume, which
// therefore looks at the hand again afterwards.
void StorageManagerQv::OnItemConsume(ItemDataZ& record, int newQuantity) {
    if (newQuantity > 0) return;
    ItemHolderQv* h = holder.Get();
    BackPackQv* back = backpack.Get();
    if (!h || !back) return;
    if (HasItem(record)) {
        // Recycles the used-up copy and saves an empty hand id, which stands if no must-hold item
        // follows.
        h->ClearItems();
        DataManagerQv* data = DataManagerQv::Ins();
        if (!data || !data->Items) return;
        for (const std::shared_ptr<ItemDataZ>& owned : data->Items->OwnedItems()) {
            if (!owned->mustHold) continue;
            // Only the first must-hold record in the owned list is tried. If the back has no copy
            // of it, Hold gets null and the hand stays empty.
            h->Hold(back->TryPop(owned->ID));
            break;
        }
    } else {
        back->Delete(record.ID);
    }
}
