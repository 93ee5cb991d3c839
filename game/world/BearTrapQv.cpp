/*
 * Runs a landing through a cycle of closing, reopening and re-arming, built from routines that
 * turn two jaws. OnPlayerLanded starts HandleTrap, which hands over to ResetTrap, and both move
 * the jaws through RotateSmoothly. Three flags carry the state: trapActivate lets a landing kill,
 * closing_ keeps a second cycle from starting, and interrupted_ marks a cycle that has not
 * finished.
 */
#include "game/world/BearTrapQv.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerQv.h"
#include "game/world/TrapSfx.h"

void BearTrapQv::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("trapPart1", trapPart1);
    v("trapPart2", trapPart2);
    v("trapActivate", trapActivate);
    v("snapSound", snapSound);
}

void BearTrapQv::OnEnable() {
    // Routines die with deactivation; a trap switched off mid-cycle comes back armed and open.
    if (!interrupted_) return;
    interrupted_ = false;
    closing_ = false;
    trapActivate = true;
    for (auto* jaw : {trapPart1.Get(), trapPart2.Get()}) {
        if (jaw) jaw->SetRotation(engine::Transform::EulerToQuat(glm::vec3(0)));
    }
}

void BearTrapQv::OnPlayerLanded(PlayerQv& player) {
    if (!trapActivate) return;
    if (!closing_) {
        closing_ = true;
        interrupted_ = true;
        TrapSfx::Play(snapSound);
        StartRoutine(HandleTrap());
    }
    // Outside the closing_ test, so a landing reported while the jaws are still closing also
    // kills.
    player.Die(true, false);
}

bool BearTrapQv::IsSkipPlayerLanded(PlayerQv& player) {
    return !player.IsInvincible;
}

engine::Routine BearTrapQv::HandleTrap() {
    StartRoutine(RotateSmoothly(trapPart1, 90, kCloseTime));
    // Only this jaw is awaited; the other runs beside it for the same duration.
    co_await RotateSmoothly(trapPart2, -90, kCloseTime);
    trapActivate = false;
    closing_ = false;
    co_await ResetTrap();
}

engine::Routine BearTrapQv::ResetTrap() {
    StartRoutine(RotateSmoothly(trapPart1, 0, kReopenTime));
    StartRoutine(RotateSmoothly(trapPart2, 0, kReopenTime));
    co_await engine::WaitSeconds{kReopenTime};
    trapActivate = true;
    interrupted_ = false;
}

engine::Routine BearTrapQv::RotateSmoothly(engine::Ref<engine::Transform> target, float angle,
                                           float duration) {
    const glm::quat end = engine::Transform::EulerToQuat(glm::vec3(angle, 0, 0));
    const glm::quat start = target ? target->Rotation() : end;
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        // The last frame can overshoot: 0.26 s elapsed of 0.25 s gives 1.04, which the clamp
        // brings back to 1.
        float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        if (auto* t0 = target.Get()) {
            // A quaternion and its negative are the same rotation; flipping the end on a negative
            // dot product makes the blend take the shorter way.
            glm::quat q = glm::lerp(start, glm::dot(start, end) < 0 ? -end : end, t);
            t0->SetRotation(glm::normalize(q));
        }
        co_await engine::NextFrame{};
    }
    if (auto* t0 = target.Get()) t0->SetRotation(end);
}
