#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/player/trigger/PlayerTriggerContracts.h"
#include "game/world/PlayerTriggerQv.h"

namespace engine {
class AudioClip;
}
class TogglerQv;

// A floor that gives way once the player touches it (its trigger volume, landing or standing
// on it): optionally it shakes first (with shakeSound), then the toggler opens (the ground drops). With
// autoRespawn it comes back timeRespawn seconds of real time later; a replay always brings it
// back and cancels a shake or a pending return. A touch while it shakes or lies open changes
// nothing. The player stands on it normally until it opens.
//
// Destroyed mid-shake or mid-wait, it kills both tweens: nothing calls back afterwards.
class CollapseGroundQv : public PlayerTriggerQv, public IGroundObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void OnPlayerEnter(PlayerQv& player) override;
    void OnPlayerLanded(PlayerQv& player) override;
    bool IsSkipPlayerLanded(PlayerQv& player) override;
    void OnPlayerStanding(PlayerQv& player);

    void Collapse();
    // Back to intact at once: cancels a running shake and a pending return.
    void Respawn();

    engine::Ref<TogglerQv> toggler;  // closed = intact, open = collapsed
    bool autoRespawn = true;
    float timeRespawn = 4;  // [s] real time, from the collapse
    bool shakeBeforeCollapse = false;
    float timeShake = 1;  // [s]
    float shakeStrength = 0.3f;
    int vibrato = 20;
    std::shared_ptr<engine::AudioClip> collapseSound;
    std::shared_ptr<engine::AudioClip> shakeSound;  // played when the shake starts; optional

    engine::Tween shakeTween;
    engine::Tween respawnTween;
    bool isCollapsed = false;  // from the first touch (shake included) until restored

private:
    void PlayerEnter();
    engine::Subscription onReplay_;
    glm::vec3 shakeRest_{0};
};
