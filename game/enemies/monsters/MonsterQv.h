#pragma once

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/enemies/monsters/MonsterAnimatorQv.h"
#include "game/world/collect/CollectItemObstacleQv.h"

namespace engine {
class AudioClip;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
class BreakableObjectQv;

// The hungry monster: an item obstacle that stands in the way until it has eaten every item on
// its list. Each meal takes timeEat seconds and makes it grow; once full it cheers, walks its
// path to the door, smashes it and walks off to rest at lastPoint. A scene start after the last
// meal (the saved record) finds it resting and the door gone.
//
// States: hungry → eating (no hand-over taken) → hungry or full → walking to the door →
// attacking (the door breaks at the blow) → walking to rest → resting.
class MonsterQv : public CollectItemObstacleQv {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool Interactable() const override { return !isEating; }
    void Init() override;
    // A meal: the base's bookkeeping, then eating, the growth bounce and CheckBreak.
    void Consume(const std::shared_ptr<ItemDataZ>& itemData) override;

    // Uniform scale: 1 + sizeBoost × items eaten (from the saved record).
    float GetSize() const;
    // Hungry again, or (nothing left to eat) full: the cheer, then GoToBreak after timeComplete.
    void CheckBreak();
    // Walks the path to the door and attacks it.
    void GoToBreak();
    void MoveToLastPoint();
    // The growth bounce to GetSize(): 1.2 × the size in 0.1 s, the size in 0.2 s; then `finish`.
    void DoSize(std::function<void()> finish);

    // Authored.
    float timeEat = 1;       // [s] real time, a meal
    float moveSpeed = 2;     // [units/s]
    float sizeBoost = 0.2f;  // growth per item eaten
    float timeComplete = 1;  // [s] real time, from the last meal to setting off
    engine::Ref<MonsterAnimatorQv> animator;
    engine::Ref<engine::GameObject> eatParicle;          // shown during a meal; may be empty
    engine::Ref<engine::ParticleSystem> loveParticle;    // at a meal's start and end; may be empty
    engine::Ref<engine::Transform> graphic;              // the body that grows
    std::vector<engine::Ref<engine::Transform>> paths;   // feeding place to the door; the last faces it
    engine::Ref<engine::Transform> lastPoint;            // the resting place
    engine::Ref<BreakableObjectQv> door;
    std::shared_ptr<engine::AudioClip> eatSound;
    std::shared_ptr<engine::AudioClip> completeSound;

    // State.
    bool isEating = false;
    glm::quat targetQ{1, 0, 0, 0};  // the rotation the monster turns toward

private:
    void ChangeState(MonsterAnimationState state);
    void HideIcons();
    void OnWaypoint(int index);
    void AttackDoor();

    std::vector<glm::vec3> walk_;  // the door path's world positions, read when it sets off
    bool backward_ = false;        // the heading rule's direction on the door path
    engine::Tween moveTween_, sizeTween_, waitCall_;
};
