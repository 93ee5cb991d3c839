/*
 * Lays ordered speed, timed boosts and hand-driven jumps over a navigation agent. Update first
 * looks for a link the agent has reached, then steps the jump, then closes the boost and
 * acceleration windows. A link runs from StartOffMeshLink through OffmeshLinkAction and, by
 * default, the phases of StepJump to EndArc, whose finish callback is CompleteOffMeshLink. `speed`
 * is the ordered speed while agent->speed may carry a boost on top; acceleration, turn rate and
 * jump time depend on the latter.
 */
#include "game/bots/AgentController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "game/bots/AgentQueries.h"
#include "game/bots/BotDevKeys.h"
#include "game/bots/OffMeshLinkExtension.h"

namespace OruBot {

namespace {

constexpr float kJumpAlignDegrees = 20;
constexpr float kReachableRadius = 10;  // [m]

float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    // The absolute value treats q and -q as the one rotation they are, and the cap at 1 keeps
    // rounding from pushing acos out of its domain. A dot of 0.9848 gives 2 × 10 = 20 degrees.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

// Normalised linear interpolation along the shorter way.
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
    const glm::quat target = glm::dot(from, to) < 0 ? -to : to;
    return glm::normalize(from * (1 - t) + target * t);
}

}  // namespace

void AgentController::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("baseAcceleration", baseAcceleration);
    v("baseAngularSpeed", baseAngularSpeed);
    v("maxBoostSpeed", maxBoostSpeed);
    v("timeBoostSpeed", timeBoostSpeed);
    v("baseJumpTime", baseJumpTime);
    v("minJumpTime", minJumpTime);
    v("jumpForce", jumpForce);
    v("jumpLookSpeed", jumpLookSpeed);
    v("maxJumpTurnTime", maxJumpTurnTime);
    v("changeAccelAfterOffMeshLink", changeAccelAfterOffMeshLink);
    v("accelAfterOffMeshLink", accelAfterOffMeshLink);
    v("timeChangeAccel", timeChangeAccel);
}

void AgentController::Awake() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    corner.reserve(4);
    // Assigned unconditionally, so an OverrideOffMeshLink made before Awake is replaced by this
    // default.
    OffmeshLinkAction = [this](const glm::vec3& destination, engine::GameObject* link, Finish finish) {
        Jump(destination, link, std::move(finish));
    };
}

void AgentController::Update() {
    engine::NavMeshAgent* a = agent.Get();
    isOnOffMeshLink = a && a->IsOnOffMeshLink();
    if (a && a->Enabled() && !isDoingOffMeshLink && isOnOffMeshLink) StartOffMeshLink();
    StepJump(engine::Time::DeltaTime());
    ++calculateCount;
    const double now = engine::Time::RealTimeD();
    // The boost closes before the acceleration window because Acceleration() reads agent->speed:
    // when both end in one frame, the result comes from the restored speed.
    if (boosting_ && now >= boostEnd_) {
        boosting_ = false;
        if (a) a->speed = speed;
    }
    if (isCheatingAcceleration && now >= accelEnd_) {
        isCheatingAcceleration = false;
        if (a) a->acceleration = Acceleration();
    }
    if (BotDevKeys::BoostPressed()) Boost();
}

void AgentController::SetDestination(const glm::vec3& position) {
    if (!agent || !agent->Enabled() || isDoingOffMeshLink) return;
    // The same order again keeps the path the agent has (it is re-planned whenever the mesh
    // changes): the bots repeat their target at every logic step.
    if (position == targetDestination && hasDestination_ && agent->HasPath()) return;
    // hasDestination_ tells a real order from the initial zero target, and from one that a
    // teleport or Active has made stale.
    targetDestination = position;
    hasDestination_ = true;
    agent->SetDestination(position);
}

void AgentController::StopMove() {
    // The object's own position becomes the new target, so the same conditions apply as for any
    // other order.
    SetDestination(GetTransform().Position());
}

void AgentController::SetSpeed(float value) {
    speed = value;
    // The agent's speed is set first because UpdateAcceleration derives from it. During a boost
    // this drops the extra speed at once.
    if (agent) agent->speed = value;
    UpdateAcceleration();
}

void AgentController::SetPriority(int priority) {
    if (agent) agent->avoidancePriority = priority + 50;
}

void AgentController::Active(bool active) {
    isActivated = active;
    // Forgetting the order lets the next SetDestination reach the agent even if it names the same
    // point.
    hasDestination_ = false;
    if (agent) agent->SetEnabled(active);
}

void AgentController::SetPosition(const glm::vec3& point) {
    // Comes first so that no later StepJump pulls the object back onto the old arc.
    StopJump();
    if (!agent || !agent->Enabled()) {
        GetTransform().SetPosition(point);
        return;
    }
    hasDestination_ = false;
    agent->Warp(point);  // also drops a link in progress
    agent->SetVelocity(glm::vec3(0));
    agent->CompleteOffMeshLink();
}

void AgentController::Boost() {
    // Adds to the ordered speed, not the agent's current one, so boosts do not stack: with speed 5
    // and maxBoostSpeed 3, a second boost gives 8 again, not 11.
    if (agent) agent->speed = speed + maxBoostSpeed;
    UpdateAcceleration();
    boosting_ = true;
    boostEnd_ = engine::Time::RealTimeD() + timeBoostSpeed;
}

void AgentController::StopJump() {
    if (agent) agent->updateRotation = true;
    isDoingOffMeshLink = false;
    isJumping = false;
    phase_ = JumpPhase::None;
    finish_ = nullptr;
}

void AgentController::Jump(const glm::vec3& destination, engine::GameObject* link, Finish finish) {
    const OffMeshLinkExtension* extension = link ? link->GetComponent<OffMeshLinkExtension>() : nullptr;
    bonus_ = extension ? extension->BonusForce : 0.0f;
    finish_ = std::move(finish);
    jumpDestination = destination;
    // Fixed once for the whole jump; StepJump turns towards this rotation in both phases.
    look_ = AgentQueries::LookRotation(GetTransform().Position(), destination, GetTransform().Rotation());
    isJumping = true;
    phase_ = JumpPhase::Turning;
    turnTime_ = 0;
}

bool AgentController::IsReachTarget() const {
    return agent && AgentQueries::IsNear(GetTransform(), *agent, 0.5f);
}

bool AgentController::IsMoving() const {
    return agent && glm::length(agent->Velocity()) > 0.1f;
}

float AgentController::SpeedPercent() const {
    return agent ? AgentQueries::SpeedPercent(*agent) : 0.0f;
}

float AgentController::MaxSpeed() const {
    return agent ? agent->speed : 0.0f;
}

float AgentController::Acceleration() const {
    return MaxSpeed() * baseAcceleration;
}

glm::vec3 AgentController::Velocity() const {
    return agent ? agent->Velocity() : glm::vec3(0);
}

float AgentController::InteractionRange() const {
    return (agent ? agent->stoppingDistance : 0.0f) + 3.0f;
}

bool AgentController::GetReachablePosition(const glm::vec3& position, glm::vec3& result) const {
    return AgentQueries::ReachablePosition(position, kReachableRadius, AgentQueries::kWalkableMask, result);
}

const std::vector<glm::vec3>& AgentController::Corners() const {
    // Copied from the agent at most every third frame, and only when asked for.
    if (calculateCount > calculateInterval || !cornersRead_) {
        if (agent) agent->Corners(corner, 2);
        calculateCount = 0;
        cornersRead_ = true;
    }
    return corner;
}

glm::quat AgentController::GetTargetLook() const {
    const engine::Transform& t = GetTransform();
    if (isJumping) return AgentQueries::LookRotation(t.Position(), jumpDestination, t.Rotation());
    const std::vector<glm::vec3>& corner = Corners();
    if (corner.size() > 1) {
        const glm::vec3 d = corner[1] - t.Position();
        // Compares a squared length, height included: 0.2 means about 0.45 m. A nearer corner
        // would make the facing jitter.
        if (glm::dot(d, d) > 0.2f) return AgentQueries::LookRotation(t.Position(), corner[1], t.Rotation());
    }
    return t.Rotation();
}

float AgentController::JumpDuration(float distance) const {
    // The minimum applies before the speed scaling, so a fast agent can go below it. Distance 4 at
    // 0.1 s per metre with a minimum of 0.5 gives 0.5 s; at speed 5 and agent speed 8 that becomes
    // 0.3125 s.
    float duration = std::max(distance * baseJumpTime, minJumpTime);
    const float agentSpeed = MaxSpeed();
    if (speed > 0 && agentSpeed > 0) duration *= speed / agentSpeed;
    return std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
}

void AgentController::StartOffMeshLink() {
    const engine::OffMeshLinkData link = agent->CurrentOffMeshLink();
    engine::GameObject* owner = nullptr;
    if (engine::NavMeshLink* component = link.owner.Get()) {
        owner = &component->GetGameObject();
    } else {
        engine::Log::WarningOnce(
            "bot-unowned-link",
            "AgentController: a bot reached a link whose owner is gone; it takes the plain jump");
    }
    agent->updateRotation = false;
    // Set before the action runs: an action that completes at once clears it again, and while it
    // is set Update does not start the same link twice.
    isDoingOffMeshLink = true;
    // The object stands baseOffset above the mesh, at the far end as here.
    const glm::vec3 end = link.endPos + glm::vec3(0, agent->baseOffset, 0);
    if (OffmeshLinkAction) {
        OffmeshLinkAction(end, owner, [this] { CompleteOffMeshLink(); });
    } else {
        Jump(end, owner, [this] { CompleteOffMeshLink(); });
    }
}

void AgentController::CompleteOffMeshLink() {
    if (changeAccelAfterOffMeshLink && agent) {
        // UpdateAcceleration leaves this value alone until Update closes the window.
        agent->acceleration = accelAfterOffMeshLink;
        // A second link inside the window keeps the first deadline: the first to expire restores.
        if (!isCheatingAcceleration) accelEnd_ = engine::Time::RealTimeD() + timeChangeAccel;
        isCheatingAcceleration = true;
    }
    if (agent) agent->updateRotation = true;
    isDoingOffMeshLink = false;
    if (agent) agent->CompleteOffMeshLink();
}

void AgentController::UpdateAcceleration() {
    if (!agent) return;
    if (!isCheatingAcceleration) agent->acceleration = Acceleration();
    agent->angularSpeed = MaxSpeed() * baseAngularSpeed;
}

void AgentController::StepJump(float dt) {
    if (phase_ == JumpPhase::None) return;
    engine::Transform& t = GetTransform();
    // Covers a share of the remaining turn, so it slows as it nears: dt 0.02 at jumpLookSpeed 5
    // closes a tenth of what is left. The clamp stops a long frame from overshooting.
    t.SetRotation(Nlerp(t.Rotation(), look_, std::clamp(dt * jumpLookSpeed, 0.0f, 1.0f)));
    if (phase_ == JumpPhase::Turning) {
        turnTime_ += dt;
        if (AngleDegrees(t.Rotation(), look_) >= kJumpAlignDegrees && turnTime_ < maxJumpTurnTime) return;
        // The arc is measured from where the turn ended, not from where Jump was called.
        arcStart_ = t.Position();
        arcDuration_ = JumpDuration(glm::distance(arcStart_, jumpDestination));
        arcTime_ = 0;
        phase_ = JumpPhase::Arc;
        if (OnStartJump) OnStartJump(bonus_);
        if (phase_ != JumpPhase::Arc) return;  // the listener stopped the jump
        if (arcDuration_ <= 0) {
            EndArc();
            return;
        }
        return;  // the arc moves from the next frame on, as a tween started now would
    }
    arcTime_ += dt;
    // arcDuration_ is above zero here, since an arc of no duration ended in the turning step.
    const float s = std::min(1.0f, arcTime_ / arcDuration_);
    const float height = jumpForce + bonus_;
    // 4s(1 - s) is 0 at both ends and 1 halfway, so height is the rise above the straight line:
    // jumpForce 1 plus bonus 0.5 gives 1.5 m at s = 0.5 and 1.125 m at s = 0.25.
    t.SetPosition(glm::mix(arcStart_, jumpDestination, s) + glm::vec3(0, height * 4 * s * (1 - s), 0));
    if (s >= 1) EndArc();
}

void AgentController::EndArc() {
    // Needed for a jump of no duration, which never takes an arc step.
    GetTransform().SetPosition(jumpDestination);
    // Moved to a local so that a StopJump inside the callback, which clears finish_, does not
    // destroy the function while it runs.
    Finish finish = std::move(finish_);
    finish_ = nullptr;
    phase_ = JumpPhase::None;
    if (finish) finish();
    isJumping = false;
    if (OnFinishJump) OnFinishJump();
}

}  // namespace OruBot
