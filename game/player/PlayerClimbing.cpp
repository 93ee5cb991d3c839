// The player's ladders, wall climbs and the way out of the water: the PlayerQv operations of
// the climbing family, kept apart from the rest of the controller.
//
// A wall climb has two steps, both with the character controller switched off (the frame loop
// stops before gravity while IsClimbing): a 0.1 s move to the hanging point under the ledge while
// the climb animation starts, then, at the animation's "climb" event, the pull along a curve up
// and over the edge onto the ledge's top. Death, revive and teleport end a climb at once
// (ClearClimb), so a late animation event finds no climb to finish.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/player/CastExtension.h"
#include "game/player/PlayerMoveConfigsQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"

namespace {

// The horizontal unit vector of a transform's facing (zero when it looks straight up or down).
glm::vec3 Flat(const glm::vec3& v) {
    glm::vec3 h(v.x, 0, v.z);
    float len = glm::length(h);
    return len > 1e-5f ? h / len : glm::vec3(0);
}

}  // namespace

void PlayerQv::CheckLadder() {
    if (IsFlying() && IsSwimming) {
        IsClimbingLadder = false;
        return;
    }
    CharacterGraphicQv* g = graphic.Get();
    engine::CharacterController* c = controller.Get();
    if (!g || !c) {
        IsClimbingLadder = false;
        return;
    }
    const CastConfig& cast = Configs().LadderCast;
    IsClimbingLadder = CastExtension::RayCast(g->GetTransform(), cast.Direction, cast.StartOffset,
                                              c->Radius() + cast.Distance, cast.Layer)
                           .IsHit;
    if (IsClimbingLadder) charVelocity.y = moveMagnitude * Configs().ClimbLadderUpSpeed;
}

glm::vec3 PlayerQv::GetStartCheckClimbPos() const {
    const ClimbConfig& cfg = Configs().ClimbConfig;
    CharacterGraphicQv* g = graphic.Get();
    engine::CharacterController* c = controller.Get();
    glm::vec3 ahead = Flat(g ? g->GetTransform().Forward() : GetTransform().Forward());
    return GetTransform().Position() + ahead * (cfg.RaycastZ + (c ? c->Radius() : 0)) +
           glm::vec3(0, cfg.RaycastHeight, 0);
}

bool PlayerQv::ClimbRaycast(const glm::vec3& position, engine::RaycastHit& hit) const {
    const ClimbConfig& cfg = Configs().ClimbConfig;
    return engine::Physics::SphereCast(position, cfg.RaycastRadius, {0, -1, 0}, cfg.RaycastDistance, hit,
                                       cfg.Layer, engine::QueryTriggers::Ignore);
}

void PlayerQv::CheckClimb() {
    const PlayerMoveConfigsQv& move = Configs();
    const ClimbConfig& cfg = move.ClimbConfig;
    if (IsClimbing || IsFlying() || IsSwimming || minVelY <= move.DeadFallVelocity || cfg.Layer == 0) return;
    CharacterGraphicQv* g = graphic.Get();
    engine::CharacterController* c = controller.Get();
    if (!g || !c) return;
    glm::vec3 origin = GetStartCheckClimbPos();
    glm::vec3 side = glm::cross(g->GetTransform().Forward(), glm::vec3(0, 1, 0));
    side = glm::length(side) < 0.00001f ? glm::vec3(0) : glm::normalize(side);
    engine::RaycastHit a, b;
    if (!ClimbRaycast(origin + side * cfg.HandDistance, a) ||
        !ClimbRaycast(origin - side * cfg.HandDistance, b))
        return;
    auto steep = [&cfg](const engine::RaycastHit& hit) {
        float cosine = glm::clamp(glm::dot(glm::normalize(hit.normal), glm::vec3(0, 1, 0)), -1.0f, 1.0f);
        return glm::degrees(std::acos(cosine)) >= cfg.AngleThreshold;
    };
    if (steep(b) || steep(a)) return;
    glm::vec3 point = (a.point + b.point) * 0.5f;
    float radius = c->Radius();
    if (engine::Physics::CheckCapsule(point + glm::vec3(0, radius + 0.1f, 0),
                                      point + glm::vec3(0, c->Height() - radius - 0.1f, 0), radius - 0.01f,
                                      cfg.Layer, engine::QueryTriggers::Ignore))
        return;
    climbingPoint = point;
    Climb();
}

glm::vec3 PlayerQv::GetStartClimbPoint(const glm::vec3& point) const {
    const ClimbConfig& cfg = Configs().ClimbConfig;
    glm::vec3 here = GetTransform().Position();
    glm::vec2 across(here.x - point.x, here.z - point.z);
    float distance = glm::length(across);
    if (distance > cfg.ClimbStep) across *= cfg.ClimbStep / distance;
    CharacterGraphicQv* g = graphic.Get();
    float graphicHeight = g ? g->GetTransform().LocalPosition().y : 0;
    return {point.x + across.x, point.y - cfg.BeginOffset - graphicHeight, point.z + across.y};
}

void PlayerQv::Climb() {
    if (GameplayManagerQv* gameplay = GameplayManagerQv::Ins()) gameplay->ResetPlayerParent();
    if (!isTPS) RotatorLookLevel();
    isGrounded = true;
    IsClimbing = true;
    IsClimbingStep1 = true;
    IsJumping = false;
    minVelY = 0;
    if (engine::CharacterController* c = controller.Get()) c->SetEnabled(false);
    charVelocity.y = -1;
    SetJumpCount(0);
    TriggersExitAllBut(climbingPoint);
    StopMove();
    engine::Tweens::Move(GetTransform(), GetStartClimbPoint(climbingPoint), 0.1f)
        .SetEase(engine::Ease::Linear)
        .SetId(std::string(ClimbTweenId));
    PlayClimbSound();
    AnimatorClimb();
}

std::vector<glm::vec3> PlayerQv::GetClimbPath(const glm::vec3& position) const {
    std::vector<glm::vec3> path;
    path.reserve(13);
    glm::vec3 p = GetTransform().Position();
    path.push_back(p);
    p.y = position.y - 0.6f;
    path.push_back(p);
    for (int i = 0; i < 10; ++i) {
        p.x += (position.x - p.x) * 0.1f;
        p.z += (position.z - p.z) * 0.1f;
        p.y += (position.y - p.y) * 0.2f;
        path.push_back(p);
    }
    path.push_back(position);
    return path;
}

void PlayerQv::OnFinishClimbStep1() {
    // Only the climb that is hanging now: a late event after a death or a teleport finds none.
    if (!IsClimbing || !IsClimbingStep1) return;
    IsClimbingStep1 = false;
    const ClimbConfig& cfg = Configs().ClimbConfig;
    engine::Tweens::Kill(engine::TweenId(std::string(ClimbTweenId)));  // the hang move, if still going
    engine::Ref<PlayerQv> self(this);
    engine::Tweens::Path(GetTransform(), GetClimbPath(climbingPoint), cfg.TimeDo, engine::PathType::Linear,
                         10)
        .SetEase(cfg.DoEase)
        .SetId(std::string(ClimbTweenId))
        .OnComplete([self] {
            if (PlayerQv* me = self.Get()) me->FinishClimb();
        });
}

void PlayerQv::FinishClimb() {
    IsClimbing = false;
    if (engine::CharacterController* c = controller.Get()) c->SetEnabled(true);
    TriggersEnter();
    AnimatorChangeState(AnimationState::Locomotion);
}

void PlayerQv::LeaveWater(float force) {
    bool swimming = IsSwimming;
    IsSwimming = false;
    if (swimming && IsAlive) SupperJump(force);
}
