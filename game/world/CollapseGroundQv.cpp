/*
 * Takes a floor from intact through an optional shake to open and back, with isCollapsed admitting
 * one touch per cycle. Player contacts meet in PlayerEnter, which calls Collapse at once or when
 * the shake tween completes. Collapse may schedule Respawn, which a replay also calls and which
 * clears the flag for the next touch.
 */
#include "game/world/CollapseGroundQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/world/TogglerQv.h"
#include "game/world/TrapSfx.h"

void CollapseGroundQv::Fields(engine::FieldVisitor& v) {
    PlayerTriggerQv::Fields(v);
    v("toggler", toggler);
    v("autoRespawn", autoRespawn);
    v("timeRespawn", timeRespawn);
    v("shakeBeforeCollapse", shakeBeforeCollapse);
    v("timeShake", timeShake);
    v("shakeStrength", shakeStrength);
    v("vibrato", vibrato);
    v("collapseSound", collapseSound);
    v("shakeSound", shakeSound);
}

void CollapseGroundQv::Start() {
    if (toggler) toggler->SetState(false);
    onReplay_ = GameplayManagerQv::OnReplay.Subscribe([this] { Respawn(); });
}

void CollapseGroundQv::OnDestroy() {
    shakeTween.Kill();
    respawnTween.Kill();
    // The handler captures this object, so the subscription must not outlive it.
    onReplay_.Reset();
}

void CollapseGroundQv::OnPlayerEnter(PlayerQv&) {
    PlayerEnter();
}
void CollapseGroundQv::OnPlayerLanded(PlayerQv&) {
    PlayerEnter();
}
void CollapseGroundQv::OnPlayerStanding(PlayerQv&) {
    PlayerEnter();
}
bool CollapseGroundQv::IsSkipPlayerLanded(PlayerQv&) {
    return false;
}

void CollapseGroundQv::PlayerEnter() {
    if (isCollapsed) return;
    // Set before the shake starts, so that contacts during it return early instead of starting a
    // second tween.
    isCollapsed = true;
    if (!shakeBeforeCollapse) {
        Collapse();
        return;
    }
    TrapSfx::Play(shakeSound);
    // Saved before the tween moves the floor, so Respawn can put it back after a cut shake.
    shakeRest_ = GetTransform().LocalPosition();
    shakeTween =
        engine::Tweens::ShakePosition(GetTransform(), timeShake, shakeStrength, vibrato, 90, false, true)
            .SetEase(engine::Ease::Linear)
            .SetLink(*this)
            .OnComplete([this] { Collapse(); });
}

void CollapseGroundQv::Collapse() {
    if (toggler) toggler->Open(nullptr);
    TrapSfx::Play(collapseSound);
    if (autoRespawn) {
        respawnTween = engine::Tweens::DelayedCall(
                           timeRespawn, [this] { Respawn(); }, true)
                           .SetLink(*this);
    }
}

void CollapseGroundQv::Respawn() {
    isCollapsed = false;
    // shakeRest_ is zero until the first shake, so restoring it without a running one could move
    // the floor to its local origin.
    if (shakeTween.IsActive()) {
        shakeTween.Kill();
        GetTransform().SetLocalPosition(shakeRest_);  // a cut shake leaves the floor off its spot
    }
    // After a replay, a return left pending would fire later and could cut the next shake or
    // collapse short.
    respawnTween.Kill();
    if (toggler) toggler->SetState(false);
}
