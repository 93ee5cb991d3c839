/*
 * Takes needed items from the player one at a time and finishes when none is missing. OnPlayerStay
 * starts the attack action, its hit pops the held item and sends it to the consume point, and the
 * landing calls Consume, which ticks the icon, records the item and may call Finish. These steps
 * run in later callbacks, so each holds Refs and the token from handOver_ to tell whether its
 * hand-over still stands.
 */
#include "game/world/collect/CollectItemObstacleQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/data/ItemDataZ.h"
#include "game/data/ObstacleDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/player/carry/ItemIconQv.h"
#include "game/player/carry/ItemQv.h"
#include "game/player/carry/StorageManagerQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/MovingCTransformQv.h"

void CollectItemObstacleQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("data", data);
    v("iconParent", iconParent);
    v("iconSlots", iconSlots);
    v("iconTemplate", iconTemplate);
    v("consumePoint", consumePoint);
    v("DisplayAfterFinish", DisplayAfterFinish);
}

void CollectItemObstacleQv::Awake() {
    if (data && data->Datas.size() > iconSlots.size()) {
        LogAuthoringError(*this, std::to_string(data->Datas.size()) + " needed items but " +
                                     std::to_string(iconSlots.size()) +
                                     " icon slots; the extra icons stand on the icon parent");
    }
    // The event belongs to the player class and not to this object, so the handler holds a Ref and
    // checks it.
    engine::Ref<CollectItemObstacleQv> self(this);
    revive_ = PlayerQv::OnRevive.Subscribe([self] {
        if (CollectItemObstacleQv* me = self.Get()) me->CancelHandOver();
    });
}

void CollectItemObstacleQv::Start() {
    Init();
}

void CollectItemObstacleQv::OnDestroy() {
    revive_.Reset();
}

void CollectItemObstacleQv::Init() {
    InitIcon();
}

void CollectItemObstacleQv::InitIcon() {
    // A missing record counts as nothing needed, so such an obstacle finishes at scene start.
    needConsume = data && data->HasNeededItem();
    if (!needConsume) {
        Finish();
        return;
    }
    if (engine::GameObject* d = DisplayAfterFinish.Get()) d->SetActive(false);
    if (!iconTemplate) return;
    engine::Transform* parent = iconParent.Get();
    for (size_t i = 0; i < data->Datas.size(); ++i) {
        const std::shared_ptr<ItemDataZ>& item = data->Datas[i];
        // The index still moves on past an empty entry, so later icons keep their own slots.
        if (!item) continue;
        auto* go = engine::Resources::Instantiate(iconTemplate, parent ? parent : &GetTransform());
        auto* icon = go ? go->GetComponent<ItemIconQv>() : nullptr;
        if (!icon) continue;
        icon->SetData(item);
        icon->ToggleCheck(data->IsConsumed(item->ID));
        engine::Transform* slot = i < iconSlots.size() ? iconSlots[i].Get() : nullptr;
        // With three items and two slots, the third icon stays on the parent it was created under.
        if (slot) icon->GetTransform().SetParent(slot, false);
        icon->GetTransform().SetLocalPosition(glm::vec3(0));
        icons.emplace_back(icon);
    }
}

ItemIconQv* CollectItemObstacleQv::GetIcon(const ItemDataZ& food) const {
    for (const auto& icon : icons) {
        ItemIconQv* i = icon.Get();
        if (i && i->Data && i->Data->HasSameID(food)) return i;
    }
    return nullptr;
}

void CollectItemObstacleQv::CancelHandOver() {
    // With hand-over 3 under way the counter becomes 4, so a hit still holding 3 fails its check.
    // This is also the normal end of a hand-over, once the item has landed.
    ++handOver_;
    consuming = false;
    hitDone_ = false;
}

void CollectItemObstacleQv::OnPlayerStay(PlayerQv& player) {
    // The player is free again but the hit never came: the action was cut short.
    if (consuming && !hitDone_ && player.CanAction()) CancelHandOver();
    if (consuming || !needConsume || !Interactable() || !player.CanAction()) return;
    StorageManagerQv* storage = player.Storage();
    if (!storage || !storage->HoldIfContain(data->NeededItems())) return;
    // The flags and token are set before the action is asked for, so its hit finds them in place
    // however soon it comes.
    consuming = true;
    hitDone_ = false;
    const int token = ++handOver_;
    engine::Ref<CollectItemObstacleQv> self(this);
    engine::Ref<PlayerQv> giver(&player);
    player.Action(
        ActionType::Attack, consumePoint.Get(),
        [self, giver, token] {
            CollectItemObstacleQv* me = self.Get();
            PlayerQv* p = giver.Get();
            if (!me || !p || me->handOver_ != token) return;
            StorageManagerQv* s = p->Storage();
            ItemQv* item = s ? s->PopHolding() : nullptr;
            // Nothing usable came out of the hand, so the hand-over is dropped and a later stay
            // can try again.
            if (!item || !item->Data) {
                me->CancelHandOver();
                return;
            }
            // From here the player may act again while the item is still in the air, and
            // OnPlayerStay must not take that for an action cut short.
            me->hitDone_ = true;
            // Kept apart from the item, which is recycled before Consume needs its data.
            std::shared_ptr<ItemDataZ> record = item->Data;
            engine::Ref<ItemQv> flying(item);
            auto land = [self, flying, record, token] {
                if (ItemQv* it = flying.Get()) it->Recycle();
                CollectItemObstacleQv* o = self.Get();
                if (!o) return;
                // The item has already left the hand, so it counts even if a revive dropped the
                // hand-over in mid-flight. Only the reset below depends on the token, or a late
                // landing would clear a newer hand-over.
                o->Consume(record);
                if (o->handOver_ == token) o->CancelHandOver();
            };
            item->GetTransform().SetParent(&me->GetTransform(), true);
            item->GetTransform().SetLocalScale(glm::vec3(2));
            engine::Transform* point = me->consumePoint ? me->consumePoint.Get() : &me->GetTransform();
            if (MovingCTransformQv* mover = item->Mover.Get()) {
                mover->Jump(point->Position(), 0.3f, 2, land);
            } else {
                land();
            }
        },
        nullptr);
}

void CollectItemObstacleQv::Consume(const std::shared_ptr<ItemDataZ>& itemData) {
    if (!data || !itemData) return;
    needConsume = data->HasNeededItem();
    if (ItemIconQv* icon = GetIcon(*itemData)) icon->Check();
    data->Consume(*itemData);
    // Asked again after the item is recorded, so the last one leads to Finish.
    needConsume = data->HasNeededItem();
    if (!needConsume) Finish();
}

void CollectItemObstacleQv::Finish() {
    if (engine::Transform* p = iconParent.Get()) p->GetGameObject().SetActive(false);
    if (engine::GameObject* d = DisplayAfterFinish.Get()) d->SetActive(true);
    if (finished_) return;
    // Set before the event is raised, so a handler that leads back here cannot raise it twice.
    finished_ = true;
    GoEating.Raise();
}
