/*
 * Shows one item record as a picture and a count; SetUp binds the record, and UpdateQuantity reads
 * the count afresh from it at each call.
 */
#include "game/player/carry/InventoryItemUIQv.h"

#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/app/ButtonClick.h"
#include "game/data/ItemDataZ.h"
#include "game/world/interact/SpringAnimation.h"

void InventoryItemUIQv::Fields(engine::FieldVisitor& v) {
    RecyclableObject::Fields(v);
    v("avatarImage", avatarImage);
    v("quantityText", quantityText);
    v("springAnim", springAnim);
    v("button", button);
}

void InventoryItemUIQv::Awake() {
    click_ = KeloExtension::GUI::ButtonClick::Subscribe(button.Get(), [] {});
}

void InventoryItemUIQv::OnDestroy() {
    click_.Reset();
}

void InventoryItemUIQv::SetUp(const std::shared_ptr<ItemDataZ>& record) {
    data = record;
    if (engine::Image* image = avatarImage.Get()) {
        // A missing record, or an avatar that is not a sprite, clears the picture, so a pooled
        // entry does not keep the one from its last use.
        image->sprite = record ? std::dynamic_pointer_cast<engine::Sprite>(record->Avatar) : nullptr;
    }
    UpdateQuantity();
}

void InventoryItemUIQv::UpdateQuantity() {
    // Without a record the text is "0".
    if (engine::Text* t = quantityText.Get()) t->SetText(data ? std::to_string(data->Quantity()) : "0");
}

void InventoryItemUIQv::Spring() {
    if (auto* s = springAnim.Get()) s->Play();
}
