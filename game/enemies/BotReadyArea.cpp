/*
 * Turns the player's entry into a timed alarm for one guard. Entry hides the zone, stamps the game
 * time and sets the guard's isReady. Both the time-out in Update and a player revive end in
 * OnPlayerRevive, which clears readied_ and isReady and shows the zone again.
 */
#include "game/enemies/BotReadyArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/PoliceBotQv.h"
#include "game/player/PlayerQv.h"

void BotReadyArea::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("timeChase", timeChase);
    v("policeBot", policeBot);
    v("TriggerZone", TriggerZone);
}

void BotReadyArea::Start() {
    revive_ = PlayerQv::OnRevive.Subscribe([this] { OnPlayerRevive(); });
}

void BotReadyArea::OnDestroy() {
    revive_ = {};
}

void BotReadyArea::OnPlayerEnter(PlayerQv& /*player*/) {
    if (!zoneShown_) return;
    ShowZone(false);
    chaseStartTime = engine::Time::GameTime();
    readied_ = true;
    if (PoliceBotQv* guard = policeBot.Get()) {
        guard->isReady = true;
        engine::Log::Info(engine::Str("guard '", guard->GetGameObject().Name(), "': alarmed for ", timeChase, " s"));
    }
}

void BotReadyArea::Update() {
    // The end itself still counts as ready: entered at 20 s with timeChase 10, the alarm ends on
    // the first frame after 30 s.
    if (!readied_ || engine::Time::GameTime() <= chaseStartTime + timeChase) return;
    OnPlayerRevive();
}

void BotReadyArea::OnPlayerRevive() {
    readied_ = false;
    ShowZone(true);
    // This runs on a revive even without an alarm, so a guard readied by something else becomes
    // unready too.
    if (PoliceBotQv* guard = policeBot.Get()) guard->isReady = false;
}

void BotReadyArea::ShowZone(bool shown) {
    zoneShown_ = shown;
    engine::GameObject& zone = TriggerZone ? *TriggerZone.Get() : GetGameObject();
    for (auto* collider : zone.GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(shown);
    for (auto* renderer : zone.GetComponentsInChildren<engine::MeshRenderer>(true)) renderer->SetEnabled(shown);
}
