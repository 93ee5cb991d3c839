/*
 * Flies a pooled rocket at one boss. Launch stores the boss and arms Update, which each frame
 * either recycles the rocket, lands its hit or lets the flight move it one step; going back to the
 * pool disarms it until the next Launch.
 */
#include "game/player/rocket/RocketBulletQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/bosses/BossQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/TrapSfx.h"

void RocketBulletQv::Fields(engine::FieldVisitor& v) {
    RecyclableObject::Fields(v);
    flight.Fields(v);
    v("damageEffect", damageEffect);
    v("explodeSound", explodeSound);
}

void RocketBulletQv::Awake() {
    if (std::string problem = flight.OrbitProblem(); !problem.empty()) LogAuthoringError(*this, problem);
}

void RocketBulletQv::Launch(BossQv& boss, const engine::Transform& shootPoint) {
    attackingBoss = engine::Ref<BossQv>(&boss);
    flight.Launch(GetTransform(), shootPoint);
    timeLaunch = engine::Time::GameTime();
    isLaunched = true;
}

void RocketBulletQv::Update() {
    if (!isLaunched) return;
    engine::Transform& t = GetTransform();
    flight.CheckClimb(t);
    BossQv* boss = attackingBoss.Get();
    const engine::Transform* aim = boss ? boss->AttackPoint.Get() : nullptr;
    if (!boss || !boss->IsAlive || !aim) {
        Recycle();
        return;
    }
    // Tested before the step, so a hit is judged where the last frame left the rocket, and a
    // rocket that hits moves no further.
    if (flight.InRange(t, aim->Position())) {
        DealDamage(*boss);
        return;
    }
    flight.Step(t, aim->Position(), engine::Time::DeltaTime());
}

void RocketBulletQv::DealDamage(BossQv& boss) {
    boss.TakeDamage();
    Explode();
}

void RocketBulletQv::Explode() {
    // Copied before Recycle, so the effect does not depend on what the pool does with the object.
    const glm::vec3 at = GetTransform().Position();
    TrapSfx::Play(explodeSound);
    Recycle();
    TrapSfx::Spawn(damageEffect, at);
}

void RocketBulletQv::OnRecycled() {
    isLaunched = false;
    attackingBoss.Reset();
}
