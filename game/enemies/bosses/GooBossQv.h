#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/util/DelayCaller.h"

namespace engine {
class AudioClip;
class Template;
class Transform;
}  // namespace engine
class MonsterAnimatorQv;
class PlayerQv;
class PlayerTriggerAreaQv;

// The goo boss: a monster rooted to its spot. While the player is inside its area (and neither
// shielded nor dead) it turns to the player and lobs a homing goo rocket at the spot where the
// player stands, once each launch interval (the first at once). It turns back to face the way
// in when the player is revived.
class GooBossQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool CanAttack() const;
    void Attack();
    // Faces the player, then the attack: the rocket leaves at the animation's blow.
    void Launch(PlayerQv& player);
    void TriggerEnterPlayer(PlayerQv& player);
    void TriggerExitPlayer(PlayerQv& player);
    void OnRevive();

    engine::Ref<PlayerTriggerAreaQv> areaTrigger;
    engine::Ref<engine::Transform> launchPoint;  // where rockets start, and their first heading
    engine::Ref<engine::Transform> bossBody;     // turned toward the player
    KeloExtension::DelayCaller launchDelayer{3};
    std::shared_ptr<engine::Template> bulletTemplate;  // a RocketGooBulletQv
    std::shared_ptr<engine::AudioClip> launchSound;
    engine::Ref<MonsterAnimatorQv> monsterAnimator;
    engine::Ref<PlayerQv> PlayerP;  // the player while inside the area

private:
    engine::Subscription enter_, exit_, revive_;
};
