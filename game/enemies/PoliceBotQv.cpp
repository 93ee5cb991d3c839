/*
 * Supplies the guard's decisions and data, while the states in GuardStates do the moving.
 * Calculating refreshes the player's mesh position, the reachability flag and the look point;
 * NeedChasePlayer combines that flag with readiness and the grace time. Init builds the state
 * machine before entering patrol, and a replay resets readiness and position only.
 */
#include "game/enemies/PoliceBotQv.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/app/GameplayManagerQv.h"
#include "game/enemies/GuardStates.h"
#include "game/player/PlayerQv.h"

void PoliceBotQv::Fields(engine::FieldVisitor& v) {
    BotCQv<PoliceBotQv>::Fields(v);
    v("sampleDistance", sampleDistance);
    v("TimeToCatch", TimeToCatch);
    v("TimeChangeGuardPoint", TimeChangeGuardPoint);
    v("chaseSpeed", chaseSpeed);
    v("patrolSpeed", patrolSpeed);
    v("lookGuardPont", lookGuardPont);
    v("GuardPoints", GuardPoints);
    v("needLook", needLook);
    v("defaultReady", defaultReady);
    v("LookPoint", LookPoint);
    v("Head", Head);
    v("lookSpeed", lookSpeed);
    v("lookDistance", lookDistance);
    v("lookPosY", lookPosY);
}

void PoliceBotQv::OnDestroy() {
    replay_ = {};
}

void PoliceBotQv::Init() {
    IsAlive = true;
    stateMachine = std::make_unique<StateMachine<PoliceBotQv>>(*this, updateInterval);
    if (agentController) agentController->Active(true);
    if (GuardPoints.empty())
        engine::Log::Warning(engine::Str("PoliceBotQv '", GetGameObject().Name(), "': no GuardPoints; it stands guard where it is"));
    stateMachine->ChangeState<GuardStateQv>();
    // Puts the guard at point 0, which is also its first patrol target because guardIndex starts
    // at -1 and patrol has just advanced it.
    OnReplay();
    replay_ = GameplayManagerQv::OnReplay.Subscribe([this] { OnReplay(); });
}

void PoliceBotQv::OnReplay() {
    isReady = defaultReady;
    engine::Transform* first = GuardPoints.empty() ? nullptr : GuardPoints.front().Get();
    // guardIndex is left alone, so a guard that was heading for point 2 goes there from point 0.
    // Without points it stays where it is.
    if (first && agentController) agentController->SetPosition(first->Position());
}

engine::Transform* PoliceBotQv::GetNextGuardPoint() {
    if (GuardPoints.empty()) return nullptr;
    // With three points the index runs 0, 1, 2 and wraps to 0.
    guardIndex = (guardIndex + 1) % static_cast<int>(GuardPoints.size());
    return GuardPoints[static_cast<size_t>(guardIndex)].Get();
}

void PoliceBotQv::Calculating() {
    CalculatePlayer();
    UpdateLook();
}

void PoliceBotQv::CalculatePlayer() {
    PlayerQv* player = ChasePlayer.Get();
    if (!player) {
        canMoveToPlayer = false;
        return;
    }
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(player->GetTransform().Position(), hit, sampleDistance, engine::kAllNavAreas)) {
        // playerPosition_ keeps its last value here, so it is current only while canMoveToPlayer
        // is true.
        canMoveToPlayer = false;
        return;
    }
    playerPosition_ = hit.position;
    canMoveToPlayer =
        engine::NavMesh::CalculatePath(GetTransform().Position(), playerPosition_, engine::kAllNavAreas, path_);
}

void PoliceBotQv::UpdateLook() {
    engine::Transform* look = LookPoint.Get();
    engine::Transform* head = Head.Get();
    if (!needLook || !look || !head) return;
    // A lookSpeed of 5 and a 0.02 s frame give t = 0.1; the clamp keeps a long frame from
    // overshooting the target.
    const float t = std::clamp(lookSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    if (PlayerQv* player = ChasePlayer.Get()) {
        glm::vec3 d = player->GetTransform().Position() - head->Position();
        d.y = 0;
        const float length = glm::length(d);
        // A player straight above or below the head leaves no flat direction; the zero vector
        // avoids a division by zero and draws the look point to the head.
        d = length < 0.00001f ? glm::vec3(0) : d / length;
        look->SetPosition(glm::mix(look->Position(), head->Position() + d * lookDistance, t));
    } else {
        // With no player the look point eases back to a fixed rest place in its parent's space.
        look->SetLocalPosition(glm::mix(look->LocalPosition(), glm::vec3(0, lookPosY, 3), t));
    }
}

bool PoliceBotQv::NeedChasePlayer() const {
    const PlayerQv* player = ChasePlayer.Get();
    // ChaseStateQv asks this as well, so losing any one condition during a chase sends the guard
    // back to patrol.
    return isReady && player && canMoveToPlayer && !player->IsInvincible &&
           engine::Time::GameTime() > lastTimePlayerEnter + TimeToCatch;
}
