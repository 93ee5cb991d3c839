/*
 * Moves a creature each frame toward one of two goals, chosen by canChase: the player or its home.
 * Home is recorded in Start, so Update and ResetPosition depend on Start having run.
 */
#include "game/enemies/monsters/WaterMonsterMoveQv.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/PlayerQv.h"

void WaterMonsterMoveQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("chaseSpeed", chaseSpeed);
    v("returnSpeed", returnSpeed);
}

void WaterMonsterMoveQv::Start() {
    initialPosition = GetTransform().Position();
    revive_ = PlayerQv::OnRevive.Subscribe([this] { OnPlayerRevive(); });
}

void WaterMonsterMoveQv::OnDestroy() {
    revive_.Reset();
}

void WaterMonsterMoveQv::ResetPosition() {
    GetTransform().SetPosition(initialPosition);
}

void WaterMonsterMoveQv::OnPlayerRevive() {
    // Cleared along with the move, or the next Update could set off after the player again from
    // home.
    canChase = false;
    ResetPosition();
}

void WaterMonsterMoveQv::SwimToward(const glm::vec3& target, float step) {
    engine::Transform& t = GetTransform();
    const glm::vec3 to = target - t.Position();
    const float distance = glm::length(to);
    // Already there: dividing by a length near zero would give an unusable direction.
    if (distance < 1e-5f) return;
    t.SetForward(to / distance);
    // Lands exactly on the target when the step reaches it: at distance 0.05 with a step of 0.1 it
    // stops there instead of overshooting and swinging back.
    t.SetPosition(distance <= step ? target : t.Position() + to / distance * step);
}

void WaterMonsterMoveQv::Update() {
    const float dt = engine::Time::DeltaTime();
    if (!canChase) {
        SwimToward(initialPosition, returnSpeed * dt);
        return;
    }
    GameplayManagerQv* session = GameplayManagerQv::Ins();
    PlayerQv* player = session ? session->player.Get() : nullptr;
    if (!player || !player->IsAlive || player->IsInvincible) return;
    SwimToward(player->GetTransform().Position(), chaseSpeed * dt);
}
