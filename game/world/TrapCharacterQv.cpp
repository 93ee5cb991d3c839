/*
 * Runs a catch in three steps: OnPlayerEnter seizes the player and starts a delay, AskShield puts
 * the shield question, and Verdict kills and gives control back. catching_ and caught_ carry the
 * catch between the steps, and catching_ blocks a second catch until Verdict clears it.
 */
#include "game/world/TrapCharacterQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerQv.h"
#include "game/world/TrapCharacterAnimatorQv.h"
#include "game/world/TrapSfx.h"

void TrapCharacterQv::Fields(engine::FieldVisitor& v) {
    PlayerTriggerQv::Fields(v);
    v("animator", animator);
    v("catchSound", catchSound);
    v("timeCatch", timeCatch);
}

void TrapCharacterQv::Start() {
    Pose();
    onRevive_ = PlayerQv::OnRevive.Subscribe([this] { Pose(); });
}

void TrapCharacterQv::OnDestroy() {
    catchTween_.Kill();
    onRevive_.Reset();
}

void TrapCharacterQv::OnPlayerEnter(PlayerQv& player) {
    if (player.IsInvincible || catching_) return;
    catching_ = true;
    caught_ = &player;
    if (animator) animator->Attack();
    player.Deactive();
    catchTween_ = engine::Tweens::DelayedCall(
                      timeCatch, [this] { AskShield(); }, true)
                      .SetLink(*this);
}

void TrapCharacterQv::AskShield() {
    if (!CheckShowShield) {
        Verdict(false);
        return;
    }
    // The offer may outlive this character (a scene switch while it is open).
    engine::Ref<TrapCharacterQv> self = this;
    CheckShowShield([self](bool shown) {
        if (self) self->Verdict(shown);
    });
}

void TrapCharacterQv::Verdict(bool shieldShown) {
    // Cleared before the early return below, so a player who no longer exists does not block later
    // catches.
    catching_ = false;
    PlayerQv* player = caught_.Get();
    caught_.Reset();
    if (!player) return;
    // A shown offer gives Die(false, false), no offer gives Die(true, false); neither forces the
    // kill through a shield.
    player->Die(!shieldShown, false);
    player->ActiveIfAlive();
    TrapSfx::Play(catchSound);
    // A player saved by the shield needs no revive, so OnRevive would not bring the idle pose
    // back.
    if (player->IsInvincible) Pose();
}

void TrapCharacterQv::Pose() {
    if (animator) animator->Pose();
}
