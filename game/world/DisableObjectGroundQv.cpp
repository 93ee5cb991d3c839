/*
 * Passes a lit state along a chain of stones. Landing or standing runs Disable, which spends this
 * stone and lights nextGround through Active, while a replay makes each stone restore itself
 * through ResetChain.
 */
#include "game/world/DisableObjectGroundQv.h"

#include "engine/core/GameObject.h"
#include "game/app/GameplayManagerQv.h"

void DisableObjectGroundQv::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("target", target);
    v("nextGround", nextGround);
    v("effect", effect);
    v("defaultActive", defaultActive);
}

void DisableObjectGroundQv::Start() {
    Active(defaultActive);
    onReplay_ = GameplayManagerQv::OnReplay.Subscribe([this] { ResetChain(); });
}

void DisableObjectGroundQv::OnDestroy() {
    onReplay_.Reset();
}

void DisableObjectGroundQv::ResetChain() {
    // A target hidden by something else is left alone; only one this stone switched off is shown
    // again.
    if (targetRemoved_ && target) target->SetActive(true);
    targetRemoved_ = false;
    Active(defaultActive);
}

void DisableObjectGroundQv::Active(bool active) {
    isActivated_ = active && static_cast<bool>(target);
    if (effect) effect->SetActive(isActivated_);
}

void DisableObjectGroundQv::OnPlayerLanded(PlayerQv&) {
    Disable();
}
void DisableObjectGroundQv::OnPlayerStanding(PlayerQv&) {
    Disable();
}
bool DisableObjectGroundQv::IsSkipPlayerLanded(PlayerQv&) {
    return false;
}

void DisableObjectGroundQv::Disable() {
    // Standing can repeat this call; once the stone is spent, the repeats do nothing.
    if (!isActivated_) return;
    if (target) target->SetActive(false);
    targetRemoved_ = true;
    // Goes dark before nextGround is lit, so a nextGround that refers back to this stone can light
    // it again.
    isActivated_ = false;
    if (effect) effect->SetActive(false);
    if (nextGround) nextGround->Active(true);
}
