/*
 * Steers a homing rocket: each step moves it along its own facing, then turns that facing part of
 * the way toward an aim point. The aim has the target's x and z throughout, but its height comes
 * from the launch until CheckClimb ends the climb, and then eases to the target's. Launch must
 * start each flight, as it resets the speeds and the climb.
 */
#include "game/player/rocket/RocketFlight.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>
#include <numbers>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void RocketSpeedConfig::Increase(float dt) {
    // Approaches MaxValue from either side without passing it. With MaxValue 10 and a step of 0.5,
    // 9.8 becomes 10, 12 becomes 11.5, and 10 stays.
    const float step = IncreaseSpeed * dt;
    CurrentValue = CurrentValue < MaxValue ? std::min(CurrentValue + step, MaxValue)
                                           : std::max(CurrentValue - step, MaxValue);
}

void RocketFlight::Fields(engine::FieldVisitor& v) {
    v("moveSpeed", moveSpeed);
    v("rotationSpeed", rotationSpeed);
    v("damageRange", damageRange);
    v("startHeight", startHeight);
    v("startHeightOffset", startHeightOffset);
    v("leftTargetHeightSpeed", leftTargetHeightSpeed);
}

void RocketFlight::Launch(engine::Transform& self, const engine::Transform& shootPoint) {
    self.SetRotation(shootPoint.Rotation());
    reachTargetHeight = false;
    // Measured from the rocket's present position, so place it before launching; shootPoint gives
    // only the rotation.
    targetHeight = self.Position().y + startHeight;
    moveSpeed.Reset();
    rotationSpeed.Reset();
}

void RocketFlight::CheckClimb(const engine::Transform& self) {
    if (reachTargetHeight || std::abs(self.Position().y - targetHeight) > 0.3f) return;
    reachTargetHeight = true;
    // Keeps the aim from jumping, since Follow adds the offset itself while climbing. Launched at
    // y 2 with startHeight 5 and offset 3, the rocket aims at 7 + 3 = 10; from y 6.8 on,
    // targetHeight itself is 10.
    targetHeight += startHeightOffset;
}

bool RocketFlight::InRange(const engine::Transform& self, const glm::vec3& target) const {
    return glm::distance2(self.Position(), target) <= damageRange * damageRange;
}

void RocketFlight::Step(engine::Transform& self, const glm::vec3& target, float dt) {
    moveSpeed.Increase(dt);
    rotationSpeed.Increase(dt);
    self.SetPosition(self.Position() + self.Forward() * (moveSpeed.CurrentValue * dt));
    Follow(self, target, dt);
}

void RocketFlight::Follow(engine::Transform& self, const glm::vec3& target, float dt) {
    float aim;
    if (reachTargetHeight) {
        targetHeight += (target.y - targetHeight) * std::clamp(leftTargetHeightSpeed * dt, 0.0f, 1.0f);
        aim = targetHeight;
    } else {
        aim = targetHeight + startHeightOffset;
    }
    glm::vec3 d = glm::vec3(target.x, aim, target.z) - self.Position();
    // On top of the aim there is no direction to normalise, so the rotation stays.
    if (glm::length2(d) < 1e-10f) return;
    d = glm::normalize(d);
    // Our objects face +z, glm's look rotation -z; straight up or down needs another up.
    const glm::vec3 up = std::abs(d.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::quat look = glm::quatLookAt(-d, up);
    const glm::quat from = self.Rotation();
    // A quaternion and its negative are the same rotation; picking the nearer sign makes the blend
    // turn the short way.
    const glm::quat to = glm::dot(from, look) < 0 ? -look : look;
    // The speed is a share of the remaining turn per second: 3 at dt 0.02 turns 6% of the way.
    const float t = std::clamp(rotationSpeed.CurrentValue * dt, 0.0f, 1.0f);
    self.SetRotation(glm::normalize(from + (to - from) * t));
}

std::string RocketFlight::OrbitProblem() const {
    if (moveSpeed.MaxValue <= 0) return "moveSpeed.MaxValue must be above 0: it would never arrive";
    if (rotationSpeed.MaxValue <= 0) return "rotationSpeed.MaxValue must be above 0: it could never turn";
    if (damageRange <= 0) return "damageRange must be above 0: it could never hit";
    // A turn proportional to the aim's bearing holds a circle of this radius round its target.
    const float orbit = 2 * moveSpeed.MaxValue / (std::numbers::pi_v<float> * rotationSpeed.MaxValue);
    // With speed 20 and turn rate 4 the circle is about 3.18, so a damageRange of 4 passes and 3
    // is reported.
    if (orbit < damageRange) return "";
    return engine::Str("damageRange ", damageRange, " is inside the circle it can fly round its target (", orbit,
                       " = 2 × moveSpeed.MaxValue / (pi × rotationSpeed.MaxValue)): raise the turn rate or the "
                       "range, or lower the speed");
}
