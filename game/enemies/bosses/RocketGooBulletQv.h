#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/player/rocket/RocketFlight.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class AudioClip;
class GameObject;
class Template;
}  // namespace engine
class PlayerQv;

// A goo rocket of the goo boss (pooled): it climbs, then homes on the spot where the player stood
// at the launch. It bursts there silently, or with its sound against anything else it touches
// (never the player itself: the harm comes from the burst's effect); the burst lasts 0.2 s of real
// time, then it is back in its pool. It bursts once, and a rocket in flight when the player dies
// goes back to its pool at once.
class RocketGooBulletQv : public KeloExtension::RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnSpawn() override;
    void OnRecycled() override;

    void Launch(PlayerQv& target, const engine::Transform& shootPoint);
    void Explode(bool isSound);
    // The climb, then the turn toward `target` (one frame).
    void Move();
    void Follow(const glm::vec3& target);

    static constexpr float BurstTime = 0.2f;  // [s] real time from the burst to the pool

    RocketFlight flight;
    std::shared_ptr<engine::Template> damageEffect;  // pooled; where the harm is
    std::shared_ptr<engine::AudioClip> explodeSound;
    engine::Ref<engine::GameObject> graphic;  // hidden during the burst; may be empty

    engine::Ref<PlayerQv> attackingBoss;  // the target player
    glm::vec3 followPoint{0};             // where the player stood at the launch
    float timeLaunch = 0;                 // [s] game time
    bool isLaunched = false;

private:
    engine::Tween recycleCall_;  // the burst's delayed return, this instance's only
};
