#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class Image;
class Selectable;
class Text;
}  // namespace engine
namespace KeloExtension::Animation {
class SpringAnimation;
}
class ItemDataZ;

// One entry of the inventory bar (pooled): an item's picture and how many the player holds.
class InventoryItemUIQv : public KeloExtension::RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Shows `data`'s picture and quantity.
    void SetUp(const std::shared_ptr<ItemDataZ>& data);
    // The record's held count as "{0}".
    void UpdateQuantity();
    // A bounce, when a flying icon arrives.
    void Spring();

    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Text> quantityText;
    engine::Ref<KeloExtension::Animation::SpringAnimation> springAnim;
    engine::Ref<engine::Selectable> button;  // pressing it does nothing yet
    std::shared_ptr<ItemDataZ> data;

private:
    engine::Subscription click_;
};
