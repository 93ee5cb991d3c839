/*
 * Adds an explosion to the spring's landing and then deactivates the object, while a subscription
 * made in Awake waits for the revive event to activate it again.
 */
#include "game/world/interact/SpringBombQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/player/PlayerQv.h"
#include "game/world/TrapSfx.h"

void SpringBombQv::Fields(engine::FieldVisitor& v) {
    SpringQv::Fields(v);
    v("explosionTemplate", explosionTemplate);
}

void SpringBombQv::Awake() {
    SpringQv::Awake();
    engine::Ref<SpringBombQv> self(this);
    // Held until OnDestroy, not until disable, since the revive has to reach an inactive object.
    revive_ = PlayerQv::OnRevive.Subscribe([self] {
        if (SpringBombQv* me = self.Get()) me->GetGameObject().SetActive(true);
    });
}

void SpringBombQv::OnDestroy() {
    revive_.Reset();
}

void SpringBombQv::OnPlayerLanded(PlayerQv& player) {
    SpringQv::OnPlayerLanded(player);
    TrapSfx::Spawn(explosionTemplate, GetTransform().Position());
    GetGameObject().SetActive(false);
}
