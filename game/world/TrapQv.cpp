/*
 * Contact fires the trap through KillPlayer: event, sound, kill, effect, then hiding. HiddenObject
 * picks the object for both the hiding and the later showing, so the two steps act on the same
 * one.
 */
#include "game/world/TrapQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/util/GameAnalytics.h"
#include "game/world/TrapSfx.h"

void TrapQv::Fields(engine::FieldVisitor& v) {
    PlayerTriggerQv::Fields(v);
    v("effect", effect);
    v("effectSound", effectSound);
    v("spawnEffectAtPlayer", spawnEffectAtPlayer);
    v("objectDisapearAfterAffect", objectDisapearAfterAffect);
    v("disapearAfterAffect", disapearAfterAffect);
    v("trackEvent", trackEvent);
    v("forceDie", forceDie);
    v("stringEventName", stringEventName);
}

void TrapQv::Start() {
    // OnPlayerRevive is bound to the replay event, not to PlayerQv::OnRevive, so a revive in place
    // does not reach it.
    onReplay_ = GameplayManagerQv::OnReplay.Subscribe([this] { OnPlayerRevive(); });
}

void TrapQv::OnDestroy() {
    onReplay_.Reset();
}

void TrapQv::OnPlayerEnter(PlayerQv& player) {
    KillPlayer(player, false);
}

void TrapQv::KillPlayer(PlayerQv& player, bool showShield) {
    if (trackEvent) {
        engine::Log::Debug(
            engine::Str("[Trap] ", GetGameObject().Name(), " hit the player at ", stringEventName));
        GameAnalytics::LogEvent("trigger_trap", {AnalyticsParam::Text("location", stringEventName)});
    }
    TrapSfx::Play(effectSound);
    // The first flag offers a revive, the second forces the kill. A plain hit gives (true, false),
    // showShield gives (false, false), and forceDie gives (false, true) whatever showShield says.
    player.Die(!forceDie && !showShield, forceDie);
    if (effect) {
        glm::vec3 at = spawnEffectAtPlayer ? player.GetTransform().Position() : GetTransform().Position();
        TrapSfx::Spawn(effect, at);
    }
    // Hiding comes last because the hidden object may be this trap's own.
    if (disapearAfterAffect) {
        if (engine::GameObject* hidden = HiddenObject()) hidden->SetActive(false);
    }
}

void TrapQv::OnPlayerRevive() {
    // A trap that does not hide must not switch anything on. One that does shows its object on
    // every replay, even if it never fired.
    if (!disapearAfterAffect) return;
    if (engine::GameObject* hidden = HiddenObject()) hidden->SetActive(true);
}

engine::GameObject* TrapQv::HiddenObject() const {
    if (objectDisapearAfterAffect) return objectDisapearAfterAffect.Get();
    return &GetGameObject();
}
