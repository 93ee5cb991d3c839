/*
 * Runs a planted bomb from the player's interaction to the blast. BeInteract puts the required
 * item in place, closes the spot to further use and starts the countdown, whose end calls
 * Explosion. That clears the bomb and the objects it destroys, then kills the player if still in
 * range. Init sets the scene for either outcome, with true meaning already blown up.
 */
#include "game/world/interact/BombPlanQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/ItemDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/player/carry/ItemQv.h"
#include "game/ui/widgets/TMPCountdownQv.h"
#include "game/util/PoolObjects.h"
#include "game/world/TrapSfx.h"

void BombPlanQv::Fields(engine::FieldVisitor& v) {
    InteractableObjectQv::Fields(v);
    v("countDown", countDown);
    v("timeCountdown", timeCountdown);
    v("explosionSound", explosionSound);
    v("main", main);
    v("destroyObject", destroyObject);
    v("explosionEffect", explosionEffect);
    v("killRange", killRange);
    v("itemParent", itemParent);
    v("guide", guide);
}

void BombPlanQv::ShowCountdown(bool show) {
    if (TMPCountdownQv* c = countDown.Get()) {
        if (!show) c->StopCountDown();
        c->GetGameObject().SetActive(show);
    }
}

void BombPlanQv::Init(bool startState) {
    if (engine::GameObject* m = main.Get()) m->SetActive(!startState);
    if (engine::GameObject* d = destroyObject.Get()) d->SetActive(!startState);
    if (engine::GameObject* g = guide.Get()) g->SetActive(!startState);
    SetInteractable(!startState);
    ShowCountdown(false);
}

void BombPlanQv::BeInteract(PlayerQv& /*player*/) {
    // Without an item or its template no bomb is seen, but the countdown still runs.
    if (RequireItem && RequireItem->ItemTemplate) {
        engine::Transform* parent = itemParent ? itemParent.Get() : &GetTransform();
        if (auto* bomb = KeloExtension::PoolObjects::Ins()->Spawn<ItemQv>(RequireItem->ItemTemplate, parent)) {
            bomb->Data = RequireItem;
            bomb->Free(parent);
            planted_ = engine::Ref<ItemQv>(bomb);
        }
    }
    // Nothing in the blast turns this back on, so the spot stays used until Init is called with
    // false.
    SetInteractable(false);
    ShowCountdown(true);
    if (engine::GameObject* g = guide.Get()) g->SetActive(false);
    engine::Ref<BombPlanQv> self(this);
    auto explode = [self] {
        if (BombPlanQv* me = self.Get()) me->Explosion();
    };
    if (TMPCountdownQv* c = countDown.Get()) {
        c->CountDown(timeCountdown, explode);
    } else {
        // With no countdown display the delay comes from a tween, linked to this object so that it
        // does not outlast it.
        engine::Tweens::DelayedCall(timeCountdown, explode, false).SetLink(*this);
    }
}

void BombPlanQv::Explosion() {
    TrapSfx::Play(explosionSound);
    if (engine::ParticleSystem* e = explosionEffect.Get()) e->Play();
    ShowCountdown(false);
    if (ItemQv* bomb = planted_.Get()) bomb->Recycle();
    planted_.Reset();
    if (engine::GameObject* m = main.Get()) m->SetActive(false);
    if (engine::GameObject* d = destroyObject.Get()) d->SetActive(false);
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    PlayerQv* player = gameplay ? gameplay->player.Get() : nullptr;
    if (!player) return;
    glm::vec3 d = player->GetTransform().Position() - GetTransform().Position();
    // Squared lengths spare a square root, and height counts too. With a killRange of 3, an offset
    // of (2, 0, 2) gives 8 against 9 and kills, while (3, 0, 1) gives 10 and does not.
    if (glm::dot(d, d) <= killRange * killRange) player->Die(true, false);
}
