/*
 * Keeps a centred row of pooled entries in step with the current world's item records. InitItems
 * rebuilds the row, while the collect and consume events add, refresh or remove single entries,
 * and a restart empties it. `items` is the shared list: CreateItem appends to it, and Arrange both
 * purges recycled entries and sets the positions, so it has to follow each change of the row. A
 * collected item also sends an icon flying to its entry, which bounces when the icon lands.
 */
#include "game/player/carry/InventoryUIQv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/ItemDataZ.h"
#include "game/data/WorldDataZ.h"
#include "game/player/carry/InventoryItemUIQv.h"
#include "game/ui/GuiExtension.h"
#include "game/ui/widgets/JumpIcon.h"
#include "game/util/PoolObjects.h"

using KeloExtension::GUI::GuiExtension;

void InventoryUIQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("itemParent", itemParent);
    v("itemTemplate", itemTemplate);
    v("iconTemplate", iconTemplate);
    v("collectPoint", collectPoint);
    v("timeCollect", timeCollect);
    v("spacing", spacing);
}

void InventoryUIQv::Awake() {
    if (!iconTemplate) iconTemplate = engine::Resources::Load<engine::Template>("Prefabs/JumpIcon");
    // The handlers hold a Ref instead of `this`, so an event that arrives after the bar is
    // destroyed finds it empty and does nothing.
    engine::Ref<InventoryUIQv> self(this);
    collectSub_ = ItemDataZ::OnCollect.Subscribe([self](ItemDataZ* data, int quantity) {
        if (InventoryUIQv* me = self.Get(); me && data) me->OnCollectItem(*data, quantity);
    });
    consumeSub_ = ItemDataZ::OnConsume.Subscribe([self](ItemDataZ* data, int quantity) {
        if (InventoryUIQv* me = self.Get(); me && data) me->OnConsumeItem(*data, quantity);
    });
    restartSub_ = GameplayManagerQv::OnRestart.Subscribe([self] {
        if (InventoryUIQv* me = self.Get()) me->OnClearItem();
    });
}

void InventoryUIQv::OnDestroy() {
    collectSub_.Reset();
    consumeSub_.Reset();
    restartSub_.Reset();
}

void InventoryUIQv::Recycle(InventoryItemUIQv& entry) {
    // The record is dropped first, so Find cannot match a recycled entry that stays in `items`
    // until the next Arrange.
    entry.data.reset();
    entry.Recycle();
}

void InventoryUIQv::OnClearItem() {
    // The listed entries and any other entry left under the parent (none should be) go back to
    // the pool; later events then find nothing to touch.
    for (auto& item : items) {
        if (InventoryItemUIQv* entry = item.Get()) Recycle(*entry);
    }
    items.clear();
    if (engine::RectTransform* parent = itemParent.Get()) {
        for (auto* entry : parent->GetGameObject().GetComponentsInChildren<InventoryItemUIQv>()) {
            // The check keeps an entry that is already pooled from being recycled a second time.
            if (!entry->IsInPool()) Recycle(*entry);
        }
    }
}

void InventoryUIQv::InitItems() {
    // Starting from an empty row lets this run again on each data load without doubling entries.
    OnClearItem();
    std::shared_ptr<WorldDataZ> world = WorldDataZ::Current();
    if (!world) return;
    for (const auto& record : world->Items) {
        if (record && record->Quantity() > 0) CreateItem(record);
    }
}

InventoryItemUIQv* InventoryUIQv::CreateItem(const std::shared_ptr<ItemDataZ>& data) {
    engine::RectTransform* parent = itemParent.Get();
    if (!itemTemplate || !data) return nullptr;
    // Without an itemParent the entry goes directly under the bar.
    auto* entry = KeloExtension::PoolObjects::Ins()->Spawn<InventoryItemUIQv>(
        itemTemplate, parent ? &parent->GetTransform() : &GetTransform());
    if (!entry) return nullptr;
    // A pooled entry may come back with another scale, so it is reset.
    entry->GetTransform().SetLocalScale(glm::vec3(1));
    entry->SetUp(data);
    items.emplace_back(entry);
    Arrange();
    return entry;
}

InventoryItemUIQv* InventoryUIQv::Find(const ItemDataZ& data) const {
    for (const auto& item : items) {
        InventoryItemUIQv* entry = item.Get();
        // Compared by id and not by address, so the event's object need not be the very record the
        // entry holds.
        if (entry && entry->data && entry->data->HasSameID(data)) return entry;
    }
    return nullptr;
}

void InventoryUIQv::Arrange() {
    // Recycled entries leave the list before positions are computed, so they take up no place in
    // the row.
    std::erase_if(items, [](const engine::Ref<InventoryItemUIQv>& item) { return !item || item->IsInPool(); });
    if (items.empty()) return;
    // Centres the row on the parent: with a spacing of 100, three entries sit at -100, 0 and 100,
    // and a single one at 0.
    float first = -0.5f * spacing * static_cast<float>(items.size() - 1);
    for (size_t i = 0; i < items.size(); ++i) {
        if (auto* rect = items[i]->GetComponent<engine::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
            rect->anchoredPosition = {first + spacing * static_cast<float>(i), 0};
        }
    }
}

void InventoryUIQv::OnCollectItem(ItemDataZ& data, int /*quantity*/) {
    InventoryItemUIQv* entry = Find(data);
    if (!entry) {
        std::shared_ptr<WorldDataZ> world = WorldDataZ::Current();
        std::shared_ptr<ItemDataZ> record;
        if (world) {
            for (const auto& r : world->Items) {
                // The entry shares ownership of its record, which the plain reference from the
                // event cannot give, so the world's own pointer is looked up.
                if (r && r->HasSameID(data)) record = r;
            }
        }
        // An item of no world being played has no place in the bar.
        if (!record) return;
        entry = CreateItem(record);
        if (!entry) return;
    }
    entry->UpdateQuantity();
    FlyIcon(data, *entry);
}

void InventoryUIQv::FlyIcon(const ItemDataZ& data, InventoryItemUIQv& entry) {
    // While the bar is inactive the count still changes, but no icon flies.
    if (!iconTemplate || !GetGameObject().ActiveInHierarchy()) return;
    auto* icon = KeloExtension::PoolObjects::Ins()->Spawn<JumpIcon>(iconTemplate, &GetTransform());
    if (!icon) return;
    // Last among its siblings, the icon is drawn over the entries.
    icon->GetTransform().SetAsLastSibling();
    icon->SetIcon(std::dynamic_pointer_cast<engine::Sprite>(data.Avatar), false);
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
        rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
        if (auto* entryRect = entry.GetComponent<engine::RectTransform>()) rect->sizeDelta = entryRect->sizeDelta * 0.7f;
    }
    // Without a collectPoint the flight starts at the centre of the bar itself.
    engine::RectTransform* start = collectPoint ? collectPoint.Get() : GetComponent<engine::RectTransform>();
    glm::vec2 from = start ? GuiExtension::ScreenCenter(*start) : glm::vec2(0);
    engine::Ref<InventoryItemUIQv> target(&entry);
    // The goal is a function and not a fixed point, because Arrange can move the entry while the
    // icon is in the air. If the entry is gone or pooled, it answers with the start point.
    auto to = [target, from] {
        InventoryItemUIQv* e = target.Get();
        auto* r = e && !e->IsInPool() ? e->GetComponent<engine::RectTransform>() : nullptr;
        return r ? GuiExtension::ScreenCenter(*r) : from;
    };
    icon->Jump(from, to, 0.5f, timeCollect, [target] {
        InventoryItemUIQv* e = target.Get();
        // The entry may have been used up and recycled during the flight; then there is no bounce.
        if (e && !e->IsInPool()) e->Spring();
    });
}

void InventoryUIQv::OnConsumeItem(ItemDataZ& data, int /*quantity*/) {
    InventoryItemUIQv* entry = Find(data);
    if (!entry) return;
    if (data.Quantity() != 0) {
        entry->UpdateQuantity();
        return;
    }
    // The last one was used up. Recycling marks the entry as pooled, and Arrange relies on that
    // mark to take it off the list and close the gap.
    Recycle(*entry);
    Arrange();
}
