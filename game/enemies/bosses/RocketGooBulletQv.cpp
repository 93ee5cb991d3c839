/*
 * Flies a pooled rocket to a fixed point and bursts it once. Each use runs from OnSpawn through
 * Launch, which sets isLaunched, to Update, which lets flight do the motion and decides when it
 * ends. Both ways to burst clear isLaunched before Explode, so neither can follow the other.
 * Explode keeps the object out of the pool until its delayed call recycles it.
 */
#include "game/enemies/bosses/RocketGooBulletQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/trigger/TagNamesQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/TrapSfx.h"

void RocketGooBulletQv::Fields(engine::FieldVisitor& v) {
    RecyclableObject::Fields(v);
    flight.Fields(v);
    v("damageEffect", damageEffect);
    v("explodeSound", explodeSound);
    v("graphic", graphic);
}

void RocketGooBulletQv::Awake() {
    if (std::string problem = flight.OrbitProblem(); !problem.empty()) LogAuthoringError(*this, problem);
}

void RocketGooBulletQv::OnSpawn() {
    RecyclableObject::OnSpawn();
    recycleCall_.Kill();
    // The previous use hid the graphic in its burst, so a reused rocket must show it again.
    if (engine::GameObject* g = graphic.Get()) g->SetActive(true);
}

void RocketGooBulletQv::OnRecycled() {
    // A burst's pending return must never reach this instance's next flight.
    recycleCall_.Kill();
    // Needed for a rocket recycled in mid-flight, which would otherwise start moving toward its
    // old point on the next spawn, before Launch.
    isLaunched = false;
    attackingBoss.Reset();
}

void RocketGooBulletQv::Launch(PlayerQv& target, const engine::Transform& shootPoint) {
    attackingBoss = engine::Ref<PlayerQv>(&target);
    flight.Launch(GetTransform(), shootPoint);
    timeLaunch = engine::Time::GameTime();
    isLaunched = true;
    followPoint = target.GetTransform().Position();
}

void RocketGooBulletQv::Update() {
    if (!isLaunched) return;
    flight.CheckClimb(GetTransform());
    GameplayManagerQv* session = GameplayManagerQv::Ins();
    // Taken from the session, not from attackingBoss; with no session or player the rocket simply
    // flies on.
    PlayerQv* player = session ? session->player.Get() : nullptr;
    if (player && !player->IsAlive) {
        Recycle();
        return;
    }
    // Tested before the move, so a rocket whose step brings it into range bursts on the next
    // Update, unless it touches something first.
    if (flight.InRange(GetTransform(), followPoint)) {
        isLaunched = false;
        Explode(false);
        return;
    }
    Move();
}

void RocketGooBulletQv::Move() {
    flight.Step(GetTransform(), followPoint, engine::Time::DeltaTime());
}

void RocketGooBulletQv::Follow(const glm::vec3& target) {
    flight.Follow(GetTransform(), target, engine::Time::DeltaTime());
}

void RocketGooBulletQv::OnTriggerEnter(engine::Collider& other) {
    // The isLaunched test also ignores touches during the burst, while the object is still waiting
    // to be recycled.
    if (!isLaunched || other.GetGameObject().CompareTag(TagNamesQv::Player)) return;
    isLaunched = false;
    Explode(true);
}

void RocketGooBulletQv::Explode(bool isSound) {
    if (isSound) TrapSfx::Play(explodeSound);
    TrapSfx::Spawn(damageEffect, GetTransform().Position());
    // The effect is spawned from its own template, so hiding the rocket's graphic does not hide
    // the burst.
    if (engine::GameObject* g = graphic.Get()) g->SetActive(false);
    recycleCall_.Kill();
    recycleCall_ = engine::Tweens::DelayedCall(BurstTime, [this] { Recycle(); }).SetLink(*this);
}
