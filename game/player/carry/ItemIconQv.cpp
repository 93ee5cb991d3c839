/*
 * Shows an item record's picture with a check mark that can bounce and be switched on. Each part
 * is optional: an empty reference skips its step.
 */
#include "game/player/carry/ItemIconQv.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/ItemDataZ.h"
#include "game/world/interact/SpringAnimation.h"

void ItemIconQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("avatarRender", avatarRender);
    v("check", check);
    v("checkSpring", checkSpring);
    v("Data", Data);
}

void ItemIconQv::SetData(const std::shared_ptr<ItemDataZ>& data) {
    Data = data;
    if (engine::SpriteRenderer* r = avatarRender.Get()) {
        // Null data, or an Avatar that is not a Sprite, clears the picture, so a reused icon keeps
        // no old one.
        r->sprite = data ? std::dynamic_pointer_cast<engine::Sprite>(data->Avatar) : nullptr;
    }
}

void ItemIconQv::ToggleCheck(bool value) {
    if (engine::GameObject* c = check.Get()) c->SetActive(value);
}

void ItemIconQv::CheckAnimation() {
    if (auto* s = checkSpring.Get()) s->Play();
}

void ItemIconQv::Check() {
    CheckAnimation();
    ToggleCheck(true);
}
