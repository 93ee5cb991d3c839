/*
 * Hides its own object on contact and shows it again from a replay handler. The handler is held
 * from Start until OnDestroy, not dropped on hiding, because the hidden object depends on it to
 * return.
 */
#include "game/world/DisapearGroundQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/app/GameplayManagerQv.h"
#include "game/world/TrapSfx.h"

void DisapearGroundQv::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("disapearEffect", disapearEffect);
    v("sound", sound);
}

void DisapearGroundQv::Start() {
    onReplay_ = GameplayManagerQv::OnReplay.Subscribe([this] {
        // Without this test a replay would also show ground that something else had hidden.
        if (!vanished_) return;
        vanished_ = false;
        GetGameObject().SetActive(true);
    });
}

void DisapearGroundQv::OnDestroy() {
    onReplay_.Reset();
}

void DisapearGroundQv::OnPlayerLanded(PlayerQv&) {
    Disapear();
}
void DisapearGroundQv::OnPlayerStanding(PlayerQv&) {
    Disapear();
}
bool DisapearGroundQv::IsSkipPlayerLanded(PlayerQv&) {
    // Footing is refused even to a shielded player, unlike on the deadly floors.
    return true;
}

void DisapearGroundQv::Disapear() {
    TrapSfx::Play(sound);
    TrapSfx::Spawn(disapearEffect, GetTransform().Position());
    vanished_ = true;
    GetGameObject().SetActive(false);
}
