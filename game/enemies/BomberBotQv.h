#pragma once

#include <memory>

#include "game/enemies/TrapBotQv.h"

namespace engine {
class AudioClip;
class Template;
}  // namespace engine

// The bomber: blows itself up when its chase ends. Reaching the player, it asks the shield
// question and, once answered, explodes and kills the player with the revive offer; running out
// of patience it explodes harmlessly. After a kill it stays harmless (isKilled) until it has once
// exploded by patience: a replayed room does not kill twice in a row with the same bomber.
class BomberBotQv : public TrapBotQv {
public:
    void Fields(engine::FieldVisitor& v) override;

    void Kill(PlayerQv& player) override;
    // The blast (a pooled effect at explodePoint, the sound); the bomber's object goes off.
    void Explode();
    void ReachPationLimit() override;

    std::shared_ptr<engine::Template> exploreEffect;
    engine::Ref<engine::Transform> explodePoint;  // the bomber itself when unset
    std::shared_ptr<engine::AudioClip> explosionSound;
    bool isKilled = false;
};
