#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/world/interact/InteractableObjectQv.h"

namespace engine {
class GameObject;
}
class ItemQv;
class TMPCountdownQv;

// The site where a carried bomb is planted (RequireItem is the bomb): the player sets a copy
// down, the fuse counts down over the site, and the explosion takes the wall (destroyObject)
// away and kills a player within killRange. A saved site starts exploded.
class BombPlanQv : public InteractableObjectQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void BeInteract(PlayerQv& player) override;
    void Init(bool startState) override;
    void Explosion();

    engine::Ref<TMPCountdownQv> countDown;
    float timeCountdown = 3;  // [s, game time]
    std::shared_ptr<engine::AudioClip> explosionSound;
    engine::Ref<engine::GameObject> main;
    engine::Ref<engine::GameObject> destroyObject;
    engine::Ref<engine::ParticleSystem> explosionEffect;
    float killRange = 2.5f;  // [m]
    engine::Ref<engine::Transform> itemParent;
    engine::Ref<engine::GameObject> guide;

private:
    void ShowCountdown(bool show);
    engine::Ref<ItemQv> planted_;
};
