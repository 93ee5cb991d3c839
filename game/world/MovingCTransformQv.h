#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// The general mover that items and item obstacles use for their hops, moves, turns and
// bounces. Each kind of motion (movement, scale, rotation) has one slot: an operation kills the
// running tween of its own kind first and leaves the other kinds running. The scale motions act
// on `graphic`, the visual child, so a bounce never moves the collider. Positions are world or
// local as named, rotations Euler angles [degrees], times [s].
class MovingCTransformQv : public engine::Behaviour {
public:
    using Finish = std::function<void()>;

    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    engine::Transform* Graphic() const { return graphic.Get(); }

    // graphic's scale back to 1 at once.
    void ResetGraphicScale();
    // graphic grows from 0 to 1 in 0.5 s.
    void ScaleUp();
    // A bounce: graphic to 1.2 in 0.1 s, back to 1 in 0.2 s.
    void ImpressScale();
    void Scale(float scale, float time, Finish finish);
    void WorldRotate(const glm::vec3& targetRotation, float time);
    void LocalRotate(const glm::vec3& targetRotation, float time);
    // Moves there, then `finish` and a bounce.
    void WorldMove(const glm::vec3& targetPosition, float time, Finish finish);
    void LocalMove(const glm::vec3& targetPosition, float time, Finish finish);
    // Stops the movement and places at once.
    void SetPosition(const glm::vec3& targetPosition);
    void SetLocalPosition(const glm::vec3& targetPosition);
    // A hop in world space with `force` metres of height; the graphic swells and shrinks on the
    // way; interrupts both a move and a bounce. Then `finish` (no bounce after it).
    void Jump(const glm::vec3& targetPosition, float time, float force, Finish finish);
    // A hop in local space; interrupts only a move. Then `finish` and a bounce.
    void LocalJump(const glm::vec3& targetPosition, float time, float force, Finish finish);

    engine::Ref<engine::Transform> graphic;
    engine::Tween movingTween, scaleTween, rotateTween;

private:
    // Runs `finish`, then bounces.
    std::function<void()> FinishThenBounce(Finish finish);
};
