#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/trigger/PlayerTriggerContracts.h"

namespace engine {
class GameObject;
}
class PoliceBotQv;

// A zone that readies a guard for timeChase seconds when the player walks in (an alarm plate,
// a searchlight's pool). While the guard is ready the zone is hidden, so walking in again does
// nothing; a revive of the player returns it to idle at once.
//
// Hiding the zone switches off its colliders and renderers only, never its object: the zone is
// usually this area's own object, and the time-out that shows it again runs in this area's
// frame, which must keep running while the zone is hidden.
class BotReadyArea : public engine::Behaviour, public IPlayerEnterTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Listens to the player's revive.
    void Start() override;
    // The time-out of a readied guard.
    void Update() override;
    void OnDestroy() override;

    void OnPlayerEnter(PlayerQv& player) override;
    void OnPlayerRevive();
    bool IsZoneShown() const { return zoneShown_; }

    float timeChase = 10;  // [s] game time the guard stays ready
    engine::Ref<PoliceBotQv> policeBot;
    engine::Ref<engine::GameObject> TriggerZone;  // this object when unset
    float chaseStartTime = 0;

private:
    void ShowZone(bool shown);

    bool zoneShown_ = true;
    bool readied_ = false;
    engine::Subscription revive_;
};
