#include "game/enemies/BomberBotQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerQv.h"
#include "game/world/TrapCharacterQv.h"
#include "game/world/TrapSfx.h"

void BomberBotQv::Fields(engine::FieldVisitor& v) {
    TrapBotQv::Fields(v);
    v("exploreEffect", exploreEffect);
    v("explodePoint", explodePoint);
    v("explosionSound", explosionSound);
}

void BomberBotQv::Kill(PlayerQv& player) {
    if (isKilled) return;
    isKilled = true;
    // The chase holds while the question is open (a shown offer answers when it closes), so the
    // patience running out meanwhile cannot blow the bomber up a second time.
    isAttacking = true;
    engine::Ref<BomberBotQv> self(this);
    engine::Ref<PlayerQv> caught(&player);
    auto blast = [self, caught](bool /*shieldShown*/) {
        BomberBotQv* bomber = self.Get();
        if (!bomber || !bomber->isAttacking) return;  // a replay came first
        bomber->isAttacking = false;
        bomber->Explode();
        if (PlayerQv* p = caught.Get()) p->Die(true, false);
    };
    if (TrapCharacterQv::CheckShowShield) {
        TrapCharacterQv::CheckShowShield(blast);
    } else {
        blast(false);
    }
}

void BomberBotQv::Explode() {
    engine::Log::Info(engine::Str("bomber '", GetGameObject().Name(), "': exploded", isKilled ? " on the player" : ""));
    const engine::Transform* at = explodePoint ? explodePoint.Get() : &GetTransform();
    TrapSfx::Spawn(exploreEffect, at->Position());
    TrapSfx::Play(explosionSound);
    GetGameObject().SetActive(false);
}

void BomberBotQv::ReachPationLimit() {
    Explode();
    isKilled = false;
}
