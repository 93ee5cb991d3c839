/*
 * Animates a transform's rotation, jumps, shakes and punches. Each tween captures its start pose
 * in Startup, and Apply computes the new pose from that and the eased fraction, not from the pose
 * of the previous frame, so the same arguments give the same pose in whatever order the times are
 * visited. Startup therefore has to run before Apply. The constructors record the transform's life
 * token, through which its destruction can be noticed.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// --- rotation ---------------------------------------------------------------------------------

RotateTween::RotateTween(Transform& transform, bool local) : transform_(&transform), local_(local) {
    target = &transform;
    targetLife = transform.Life();
}

glm::quat RotateTween::Get() const {
    return local_ ? transform_->LocalRotation() : transform_->Rotation();
}

void RotateTween::Set(const glm::quat& q) {
    if (local_) {
        transform_->SetLocalRotation(q);
    } else {
        transform_->SetRotation(q);
    }
}

void RotateTween::Startup() {
    startQ_ = Get();
    startE_ = Transform::QuatToEuler(startQ_);
    if (useQuat) {
        // Multiplying on the right makes a relative target turn about the transform's own axes.
        endQ_ = relative ? glm::normalize(startQ_ * quatTarget) : quatTarget;
        // Same hemisphere, so the slerp takes the short way.
        if (glm::dot(startQ_, endQ_) < 0) endQ_ = -endQ_;
    } else if (mode == RotateMode::LocalAxisAdd) {
        // In this mode endE_ holds the turn to add, not a final angle; Apply scales it, so a turn
        // of more than a full circle is kept.
        endE_ = euler;
        endQ_ = glm::normalize(startQ_ * Transform::EulerToQuat(euler));
    } else {
        endE_ = relative ? startE_ + euler : euler;
        endQ_ = Transform::EulerToQuat(endE_);
        if (glm::dot(startQ_, endQ_) < 0) endQ_ = -endQ_;
    }
    if (speedBased) {
        // The distance is measured the way Apply travels: between the quaternions where it slerps,
        // otherwise as the length of the change in Euler angles.
        float distance = (mode == RotateMode::Shortest || useQuat)
                             ? tweenmath::Distance(startQ_, endQ_)
                             : glm::length(mode == RotateMode::LocalAxisAdd ? endE_ : endE_ - startE_);
        SpeedToDuration(distance);
    }
}

void RotateTween::Apply(float eased, int loop, bool, float) {
    float k = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    if (useQuat || mode == RotateMode::Shortest) {
        // Loop 1 ends at Repeat(..., 2) and loop 2 begins at the same value, so Incremental loops
        // join without a jump.
        glm::quat a = k > 0 ? tweenmath::Repeat(startQ_, endQ_, loop) : startQ_;
        glm::quat b = k > 0 ? tweenmath::Repeat(startQ_, endQ_, loop + 1) : endQ_;
        Set(glm::normalize(glm::slerp(a, b, eased)));
    } else if (mode == RotateMode::LocalAxisAdd) {
        Set(glm::normalize(startQ_ * Transform::EulerToQuat(endE_ * (k + eased))));
    } else {
        glm::vec3 delta = endE_ - startE_;
        // The angles are blended as plain numbers, so full turns survive: from 0 to 360, the
        // middle of the first pass is 180 and the middle of the next Incremental pass is 540.
        Set(Transform::EulerToQuat(startE_ + delta * (k + eased)));
    }
}

// --- jump -------------------------------------------------------------------------------------

JumpTween::JumpTween(Transform& transform, bool local) : transform_(&transform), local_(local) {
    target = &transform;
    targetLife = transform.Life();
}

void JumpTween::Startup() {
    start_ = local_ ? transform_->LocalPosition() : transform_->Position();
    end_ = relative ? start_ + end : end;
    if (speedBased) SpeedToDuration(glm::length(end_ - start_));
}

void JumpTween::Apply(float eased, int loop, bool, float) {
    glm::vec3 offset =
        loopType == LoopType::Incremental ? (end_ - start_) * static_cast<float>(loop) : glm::vec3(0);
    glm::vec3 p = start_ + offset + (end_ - start_) * eased;
    int hops = std::max(1, numJumps);
    // Position within the current hop: with 3 hops and eased = 0.5, the product 1.5 leaves s =
    // 0.5, the top of the second hop.
    float s = eased * static_cast<float>(hops);
    s -= std::floor(s);
    // An ease that overshoots 1 would otherwise begin an extra hop.
    if (eased >= 1) s = 0;
    // 4 * s * (1 - s) is 0 at both ends of a hop and 1 in its middle, so each hop peaks at power
    // above the straight line.
    p.y += power * 4 * s * (1 - s);
    if (local_) {
        transform_->SetLocalPosition(p);
    } else {
        transform_->SetPosition(p);
    }
}

// --- shake ------------------------------------------------------------------------------------

ShakeTween::ShakeTween(Transform& transform) : transform_(&transform) {
    target = &transform;
    targetLife = transform.Life();
}

void ShakeTween::Startup() {
    start_ = transform_->LocalPosition();
    Random& rng = Random::Global();
    // With vibrato 10 and duration 0.5, count is 5: four random offsets between two zero ones, six
    // entries in all. The zeros make the shake begin and end at the start position.
    int count = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    offsets_.assign(1, glm::vec3(0));
    glm::vec3 dir = rng.OnUnitSphere();
    for (int i = 0; i < count - 1; ++i) {
        // For a count of 5 the factors are 1, 0.8, 0.6 and 0.4.
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        offsets_.push_back(dir * strength * fade);
        glm::vec3 axis = glm::cross(dir, rng.OnUnitSphere());
        // A random vector almost parallel to dir gives a cross product too short to normalize, so
        // a fixed vector takes its place.
        if (glm::length(axis) < 1e-4f) axis = glm::cross(dir, glm::vec3(0, 1, 0.3f));
        float angle = glm::radians(rng.Range(-randomness, randomness));
        // Each offset points roughly opposite to the last one, turned by at most `randomness`
        // degrees, so the motion swings across the start position.
        dir = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * -dir);
    }
    offsets_.push_back(glm::vec3(0));
}

void ShakeTween::Apply(float eased, int, bool, float) {
    float x = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(offsets_.size() - 1);
    // At eased = 1, x is the last index; the limit keeps i + 1 inside the list and f becomes 1.
    // Startup stores at least three offsets, so the subtraction cannot wrap.
    size_t i = std::min(static_cast<size_t>(x), offsets_.size() - 2);
    float f = x - static_cast<float>(i);
    glm::vec3 o = offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f;
    if (snapping) o = glm::round(o);
    transform_->SetLocalPosition(start_ + o);
}

// --- punch ------------------------------------------------------------------------------------

PunchTween::PunchTween(Transform& transform, Kind kind) : transform_(&transform), kind_(kind) {
    target = &transform;
    targetLife = transform.Life();
}

void PunchTween::Startup() {
    if (kind_ == Kind::Position) startV_ = transform_->LocalPosition();
    if (kind_ == Kind::Scale) startV_ = transform_->LocalScale();
    if (kind_ == Kind::Rotation) startQ_ = transform_->LocalRotation();
}

void PunchTween::Apply(float eased, int, bool, float) {
    float t = std::clamp(eased, 0.0f, 1.0f);
    // The sine makes `vibrato` half-waves: with 4, the swing changes sign at t = 0.25, 0.5 and
    // 0.75.
    float swing = std::sin(t * 3.14159265f * static_cast<float>(std::max(1, vibrato)));
    // Only swings against the punch direction are scaled: elasticity 0 removes them and 1 keeps
    // them at full size.
    if (swing < 0) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    // The factor 1 - t fades the swings and makes the offset exactly 0 at the end, where the float
    // sine may not be.
    glm::vec3 o = punch * swing * (1 - t);
    switch (kind_) {
        case Kind::Position:
            transform_->SetLocalPosition(startV_ + o);
            break;
        case Kind::Scale:
            transform_->SetLocalScale(startV_ + o);
            break;
        case Kind::Rotation:
            transform_->SetLocalRotation(glm::normalize(startQ_ * Transform::EulerToQuat(o)));
            break;
    }
}

}  // namespace engine
