#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/player/rocket/RocketFlight.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine
class BossQv;

// A rocket of the player's launcher (pooled): it climbs, then homes on its boss's attack point,
// takes one hit point when it gets within damageRange and explodes. It has no time limit; a
// rocket whose boss is gone or down goes back to its pool at once, with no explosion.
class RocketBulletQv : public KeloExtension::RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnRecycled() override;

    void Launch(BossQv& boss, const engine::Transform& shootPoint);
    void DealDamage(BossQv& boss);
    // The sound, back to the pool, the effect where it was.
    void Explode();

    RocketFlight flight;
    std::shared_ptr<engine::Template> damageEffect;  // pooled; may be empty
    std::shared_ptr<engine::AudioClip> explodeSound;

    engine::Ref<BossQv> attackingBoss;
    float timeLaunch = 0;  // [s] game time
    bool isLaunched = false;
};
