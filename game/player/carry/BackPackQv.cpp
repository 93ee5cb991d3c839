/*
 * Keeps the carried items in collectedItems and derives each one's height from its index there.
 * The methods here that read the list call DropGone first, so heights and searches count only
 * items still in use. AddItem, TryPop and UpdateSlot end in Reorder, which turns list order back
 * into positions, while the animated Collect places just the newcomer. The pops hand items out
 * without recycling or reparenting them, so the caller decides what happens to them next.
 */
#include "game/player/carry/BackPackQv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/ItemDataZ.h"
#include "game/player/carry/ItemQv.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/audio/Vibrator.h"

namespace {
// The height comes from the stack, so the y of the configured position is not used.
glm::vec3 StackPosition(const ItemQv& item, float height) {
    return {item.backPackConfig.Position.x, height, item.backPackConfig.Position.z};
}
}  // namespace

void BackPackQv::Fields(engine::FieldVisitor& v) {
    ItemStorageQv::Fields(v);
    v("distance", distance);
    v("jumpPower", jumpPower);
}

// Removes items that were destroyed or went back to the pool. The rest do not move until the next
// Reorder, but callers may use each remaining entry without a null check.
void BackPackQv::DropGone() {
    std::erase_if(collectedItems, [](const engine::Ref<ItemQv>& item) {
        ItemQv* i = item.Get();
        return !i || i->IsInPool();
    });
}

const std::vector<engine::Ref<ItemQv>>& BackPackQv::Items() {
    DropGone();
    return collectedItems;
}

void BackPackQv::Collect(ItemQv* item) {
    if (!item) return;
    DropGone();
    KeloExtension::Vibrator::SoftVibrate();
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    const GameConfigsZ* configs = gameplay ? gameplay->Configs() : nullptr;
    auto* audio = KeloExtension::Audio::AudioManager::Ins();
    if (configs && audio && configs->Audio.Collect) audio->PlaySFX(configs->Audio.Collect);
    OnCollectItem.Raise();
    engine::Transform& t = item->GetTransform();
    // A tween still moving the item from before would fight the hop and the turn started below.
    engine::Tweens::KillTarget(&t);
    t.SetParent(Slot(), true);
    t.SetLocalScale(item->backPackConfig.Scale);
    // Computed before the item is appended, so the size equals its future index: with two items
    // carried and a distance of 0.35, the third lands at 0.7.
    float height = distance * static_cast<float>(collectedItems.size());
    engine::Tweens::LocalJump(t, StackPosition(*item, height), jumpPower, 1, 0.4f).SetEase(engine::Ease::Linear);
    engine::Tweens::LocalRotate(t, item->backPackConfig.Angle, 0.3f);
    collectedItems.emplace_back(item);
}

void BackPackQv::AddItem(ItemQv* item) {
    if (!item) return;
    DropGone();
    engine::Tweens::KillTarget(&item->GetTransform());
    item->GetTransform().SetParent(Slot(), false);
    collectedItems.emplace_back(item);
    Reorder(true);
}

void BackPackQv::Reorder(bool resetRotation) {
    DropGone();
    for (size_t i = 0; i < collectedItems.size(); ++i) {
        ItemQv* item = collectedItems[i].Get();
        engine::Transform& t = item->GetTransform();
        // An item still hopping would otherwise overwrite the position set here and land at its
        // old height.
        engine::Tweens::KillTarget(&t);
        t.SetLocalPosition(StackPosition(*item, distance * static_cast<float>(i)));
        if (resetRotation) {
            t.SetLocalEulerAngles(item->backPackConfig.Angle);
            t.SetLocalScale(item->backPackConfig.Scale);
        }
    }
}

ItemQv* BackPackQv::TryPop(const std::string& id) {
    DropGone();
    auto it = std::find_if(collectedItems.begin(), collectedItems.end(), [&](const engine::Ref<ItemQv>& item) {
        return item->Data && item->Data->HasSameID(id);
    });
    if (it == collectedItems.end()) return nullptr;
    ItemQv* item = it->Get();
    collectedItems.erase(it);
    // Closes the gap left in the middle by moving the items above down one step; their angles and
    // scale are left alone.
    Reorder(false);
    return item;
}

ItemQv* BackPackQv::PopLast() {
    DropGone();
    if (collectedItems.empty()) return nullptr;
    ItemQv* item = collectedItems.back().Get();
    // Nothing lies above the top item, so no Reorder is needed.
    collectedItems.pop_back();
    return item;
}

std::vector<ItemQv*> BackPackQv::PopAll() {
    DropGone();
    std::vector<ItemQv*> items;
    for (auto& item : collectedItems) items.push_back(item.Get());
    collectedItems.clear();
    return items;
}

void BackPackQv::Collect(const std::vector<ItemQv*>& items) {
    // The former entries are forgotten, not recycled. A caller that still needs them takes them
    // out with PopAll first.
    collectedItems.clear();
    for (ItemQv* item : items) {
        // Skipped nulls take no index, so they leave no gap in the stack.
        if (!item) continue;
        item->GetTransform().SetParent(Slot(), false);
        collectedItems.emplace_back(item);
    }
    Reorder(true);
}

void BackPackQv::Delete(const std::string& id) {
    if (ItemQv* item = TryPop(id)) item->Recycle();
}

void BackPackQv::UpdateSlot() {
    DropGone();
    // Moves the items to whatever Slot() returns now; the Reorder after it sets their pose within
    // the new parent.
    for (auto& item : collectedItems) item->GetTransform().SetParent(Slot(), false);
    Reorder(true);
}

void BackPackQv::ClearItems() {
    DropGone();
    std::vector<engine::Ref<ItemQv>> items;
    // The list is emptied before any Recycle runs, so code reacting to a recycle sees an empty
    // stack and cannot disturb this loop.
    items.swap(collectedItems);
    for (auto& item : items) {
        if (ItemQv* i = item.Get()) i->Recycle();
    }
}
