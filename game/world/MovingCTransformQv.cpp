/*
 * Runs an object's motions as tweens held in three slots, one each for movement, scale and
 * rotation. Starting a motion kills what its slot holds, so two tweens of one kind never fight
 * over the same value, while a turn can go on during a move. Movement and rotation drive this
 * object's own transform, and scale drives the graphic child. The plain moves and LocalJump end
 * through FinishThenBounce, which links the movement slot to the scale slot.
 */
#include "game/world/MovingCTransformQv.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Tweens;

void MovingCTransformQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("graphic", graphic);
}

// The completion callbacks capture this object and the tweens write to its transform, so none may
// outlive it.
void MovingCTransformQv::OnDestroy() {
    movingTween.Kill();
    scaleTween.Kill();
    rotateTween.Kill();
}

void MovingCTransformQv::ResetGraphicScale() {
    scaleTween.Kill();
    if (engine::Transform* g = graphic.Get()) g->SetLocalScale(glm::vec3(1));
}

// The old tween is killed before the scale is set to 0, or it could write its own value over the
// new start.
void MovingCTransformQv::ScaleUp() {
    scaleTween.Kill();
    engine::Transform* g = graphic.Get();
    if (!g) return;
    g->SetLocalScale(glm::vec3(0));
    scaleTween = Tweens::Scale(*g, 1.0f, 0.5f);
}

// Starts from the present scale without resetting it: interrupted at 1.1, the graphic goes 1.1,
// 1.2, 1.
void MovingCTransformQv::ImpressScale() {
    scaleTween.Kill();
    engine::Transform* g = graphic.Get();
    if (!g) return;
    scaleTween = Tweens::NewSequence()
                     .Append(Tweens::Scale(*g, 1.2f, 0.1f).SetEase(Ease::InOutSine))
                     .Append(Tweens::Scale(*g, 1.0f, 0.2f).SetEase(Ease::InOutSine));
}

void MovingCTransformQv::Scale(float scale, float time, Finish finish) {
    scaleTween.Kill();
    engine::Transform* g = graphic.Get();
    // With no graphic there is nothing to wait for, so the caller gets its callback at once.
    if (!g) {
        if (finish) finish();
        return;
    }
    scaleTween = Tweens::Scale(*g, scale, time);
    if (finish) scaleTween.OnComplete(std::move(finish));
}

// Shares its slot with LocalRotate, so either one replaces the other.
void MovingCTransformQv::WorldRotate(const glm::vec3& targetRotation, float time) {
    rotateTween.Kill();
    rotateTween = Tweens::Rotate(GetTransform(), targetRotation, time).SetEase(Ease::Linear);
}

void MovingCTransformQv::LocalRotate(const glm::vec3& targetRotation, float time) {
    rotateTween.Kill();
    rotateTween = Tweens::LocalRotate(GetTransform(), targetRotation, time).SetEase(Ease::Linear);
}

// The bounce comes last and takes the scale slot, so a scale motion started inside `finish` is
// replaced by it. A new move started there keeps running.
std::function<void()> MovingCTransformQv::FinishThenBounce(Finish finish) {
    return [this, finish = std::move(finish)] {
        if (finish) finish();
        ImpressScale();
    };
}

void MovingCTransformQv::WorldMove(const glm::vec3& targetPosition, float time, Finish finish) {
    movingTween.Kill();
    movingTween = Tweens::Move(GetTransform(), targetPosition, time)
                      .SetEase(Ease::Linear)
                      .OnComplete(FinishThenBounce(std::move(finish)));
}

void MovingCTransformQv::LocalMove(const glm::vec3& targetPosition, float time, Finish finish) {
    movingTween.Kill();
    movingTween = Tweens::LocalMove(GetTransform(), targetPosition, time)
                      .SetEase(Ease::Linear)
                      .OnComplete(FinishThenBounce(std::move(finish)));
}

void MovingCTransformQv::SetPosition(const glm::vec3& targetPosition) {
    movingTween.Kill();
    GetTransform().SetPosition(targetPosition);
}

void MovingCTransformQv::SetLocalPosition(const glm::vec3& targetPosition) {
    movingTween.Kill();
    GetTransform().SetLocalPosition(targetPosition);
}

void MovingCTransformQv::LocalJump(const glm::vec3& targetPosition, float time, float force, Finish finish) {
    movingTween.Kill();
    movingTween = Tweens::LocalJump(GetTransform(), targetPosition, force, 1, time)
                      .SetEase(Ease::Linear)
                      .OnComplete(FinishThenBounce(std::move(finish)));
}

void MovingCTransformQv::Jump(const glm::vec3& targetPosition, float time, float force, Finish finish) {
    movingTween.Kill();
    scaleTween.Kill();
    // Each half of the swell takes half the hop: for a time of 0.6 s, 0.3 s up to 1.2 and 0.3 s
    // back, ending on landing.
    if (engine::Transform* g = graphic.Get()) {
        scaleTween = Tweens::NewSequence()
                         .Append(Tweens::Scale(*g, 1.2f, time * 0.5f).SetEase(Ease::InOutSine))
                         .Append(Tweens::Scale(*g, 1.0f, time * 0.5f).SetEase(Ease::InOutSine));
    }
    movingTween = Tweens::Jump(GetTransform(), targetPosition, force, 1, time).SetEase(Ease::Linear);
    if (finish) movingTween.OnComplete(std::move(finish));
}
