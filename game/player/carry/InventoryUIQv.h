#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Template;
class Transform;
}  // namespace engine
class InventoryItemUIQv;
class ItemDataZ;

// The inventory bar of the play screen: one entry per item of the current world the player
// holds, with its quantity, in a row centred on itemParent. Every collection throws the item's
// picture from collectPoint into its entry.
class InventoryUIQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Rebuilds the entries from the saved quantities (from the player's data load). Entries are
    // recycled, never destroyed.
    void InitItems();
    InventoryItemUIQv* CreateItem(const std::shared_ptr<ItemDataZ>& data);
    // The entry of the record with that id, or null.
    InventoryItemUIQv* Find(const ItemDataZ& data) const;
    void OnCollectItem(ItemDataZ& data, int quantity);
    void OnConsumeItem(ItemDataZ& data, int quantity);
    // A restart: every entry back to the pool.
    void OnClearItem();
    int Count() const { return static_cast<int>(items.size()); }

    engine::Ref<engine::RectTransform> itemParent;
    std::shared_ptr<engine::Template> itemTemplate;  // an InventoryItemUIQv
    std::shared_ptr<engine::Template> iconTemplate;  // a JumpIcon; "Prefabs/JumpIcon" when unset
    engine::Ref<engine::RectTransform> collectPoint;  // where flying icons start
    float timeCollect = 0.6f;                         // [s] of the flight into the entry
    float spacing = 150;                              // canvas units between entry centres
    std::vector<engine::Ref<InventoryItemUIQv>> items;

private:
    void Recycle(InventoryItemUIQv& entry);
    void Arrange();
    void FlyIcon(const ItemDataZ& data, InventoryItemUIQv& entry);

    engine::Subscription collectSub_, consumeSub_, restartSub_;
};
