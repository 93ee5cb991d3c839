#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

// The fence at the end of the game that the car bursts through: the first car to enter its
// volume throws the planks up, opens the way, and 3.5 s later (real time) the game starts over.
class DoorTriggerQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool IsBroken() const { return broken_; }

    std::vector<engine::Ref<engine::Rigidbody>> Fences;  // the planks (kinematic until hit)
    engine::Ref<engine::BoxCollider> FenceCollider;      // what blocks the way

private:
    // One burst per fence: a car that wobbles out of the volume and back in (or a second car
    // collider) must not throw the planks again or restart the game twice.
    bool broken_ = false;
    engine::Tween restart_;
};
