#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class CharacterAnimatorQv;

// The ice bear: sits behind its block until its bowl is filled, then walks to the bowl (on the
// level: it never climbs, so an eating point off its level by more than 0.1 is never reached and
// is reported as an authoring error), cheers and frees the way.
class IceBearMoveQv : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // Walks to eatingPoint once per frame; on arrival the Happy state and the block disabled.
    void MoveToEatingPoint();
    bool IsWalking() const { return IsRunning(walk_); }

    static constexpr float ArriveDistance = 0.1f;  // [units] 3D distance that counts as there

    engine::Ref<CharacterAnimatorQv> animatorZ;
    engine::Ref<engine::Transform> eatingPoint;
    float moveSpeed = 2;      // [units/s]
    float rotationSpeed = 5;  // turning rate factor [1/s]
    engine::Ref<engine::Collider> block;

private:
    engine::Routine Walk();
    engine::RoutineHandle walk_;
};
