#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/world/PlayerTriggerQv.h"

namespace engine {
class AudioClip;
class GameObject;
class Template;
}  // namespace engine

// A contact trap: spikes, saws, blades, swinging logs. Touching its volume kills the player with
// a revivable kill (a forced one with forceDie). It never checks the shield itself: a shielded
// player still sets it off (event, sound, effect, hiding) and only the death is refused.
//
// With disapearAfterAffect the trap hides after firing; it stays hidden through a revive in place
// and comes back when the room is replayed.
class TrapQv : public PlayerTriggerQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerEnter(PlayerQv& player) override;
    // Fires the trap at `player`. `showShield`: the caller has already shown a shield offer, so
    // no revive offer follows the death.
    void KillPlayer(PlayerQv& player, bool showShield);
    // Shows the hidden part again (on replay).
    void OnPlayerRevive();

    std::shared_ptr<engine::Template> effect;  // pooled effect spawned on firing; optional
    std::shared_ptr<engine::AudioClip> effectSound;
    bool spawnEffectAtPlayer = false;
    engine::Ref<engine::GameObject> objectDisapearAfterAffect;  // empty: this object
    bool disapearAfterAffect = false;
    bool trackEvent = false;  // log "trigger_trap" with "location" = stringEventName
    bool forceDie = false;    // kill through the shield, no revive offer
    std::string stringEventName;

private:
    engine::GameObject* HiddenObject() const;
    engine::Subscription onReplay_;
};
