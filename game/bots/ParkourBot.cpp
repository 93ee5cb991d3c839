/*
 * Runs a bot through its stretch of stages, from joining to recycling. Connect sets the stage and
 * places the bot; from then on each completed target picks the next waypoint group, and reaching
 * the next area's first group moves the stage on. Update ticks the state machine, then the
 * scripted fall or crash, the delayed departure and the watch for a bot that makes no headway. The
 * areas switch their navigation by the bots registered with them, so every change of area has to
 * go through UpdateArea or DisconnectAreas.
 */
#include "game/bots/ParkourBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TextLabel.h"
#include "game/bots/AgentController.h"
#include "game/bots/AreaPointGroup.h"
#include "game/bots/BotDevKeys.h"
#include "game/bots/BotSuicidePoint.h"
#include "game/bots/NameDatas.h"
#include "game/bots/ParkourArea.h"
#include "game/bots/ParkourAreaManager.h"
#include "game/bots/ParkourBotStates.h"
#include "game/util/RandomExtension.h"
#include "game/world/TrapSfx.h"

namespace OruBot {

namespace {

constexpr float kFallTimeLimit = 10;     // [s]
constexpr float kLeftGroundTime = 0.5f;  // [s]
constexpr float kNearGround = 0.2f;      // [m]
constexpr float kSmokeHeight = 1.4f;     // [m]
constexpr float kHeadway = 1.0f;         // [m] moving this far counts as progress

ParkourAreaManager* Areas() {
    return ParkourAreaManager::Ins();
}

}  // namespace

void ParkourBot::Fields(engine::FieldVisitor& v) {
    KeloExtension::RecyclableObject::Fields(v);
    v("controller", controller);
    v("nameText", nameText);
    v("smokeEffect", smokeEffect);
    v("checkDieDelay", checkDieDelay);
    v("checkRestDelay", checkRestDelay);
    v("minTimeRest", minTimeRest);
    v("maxTimeRest", maxTimeRest);
    v("testConfig", testConfig);
    v("goingBackConfig", goingBackConfig);
    v("HigherConfigs", HigherConfigs);
    v("LowerConfigs", LowerConfigs);
    v("maxDie", maxDie);
    v("timeRevive", timeRevive);
    v("reachTargetRange", reachTargetRange);
    v("crowdReachRange", crowdReachRange);
    v("minFrontDistance", minFrontDistance);
    v("suicideDepth", suicideDepth);
    v("suicideAirMove", suicideAirMove);
    v("startSuicideVelocity", startSuicideVelocity);
    v("gravity", gravity);
    v("minVelocityY", minVelocityY);
    v("timeWaitDisconnect", timeWaitDisconnect);
    v("suicideApproachTime", suicideApproachTime);
    v("stuckTime", stuckTime);
    v("isTesting", isTesting);
}

void ParkourBot::Awake() {
    if (!controller) controller = GetComponent<AgentController>();
    if (controller) controller->Active(false);  // off the mesh until it joins
    stateMachine = std::make_unique<StateMachine<ParkourBot>>(*this, kLogicInterval);
    // Kept so that WatchHeadway can tell by a pointer comparison whether the bot is in its running
    // state.
    moveState_ = &stateMachine->GetState<MoveState>();
    if (!HigherConfigs.empty()) Configs = HigherConfigs[0];
    validPoints_.reserve(8);
}

// The state machine goes first, so a fall or crash that a state starts is stepped in the same
// frame.
void ParkourBot::Update() {
    stateMachine->FrameUpdate();
    Calculation();
    const float dt = engine::Time::DeltaTime();
    if (activity_ == Activity::Fall) {
        StepFall(dt);
    } else if (activity_ == Activity::Crash) {
        StepCrash(dt);
    }
    if (leaving_) StepLeaving();
    // Headway is a matter of seconds: looked at every few frames.
    headwayDt_ += dt;
    // The time of the skipped frames is summed and handed over whole: ten frames of 0.02 s arrive
    // as 0.2 s, so stuckTime stays in real seconds whatever the interval.
    if (++headwayFrames_ >= kHeadwayEvery) {
        WatchHeadway(headwayDt_);
        headwayFrames_ = 0;
        headwayDt_ = 0;
    }
    if (BotDevKeys::FailPressed() && IsConnected && isAlive && !IsSuiciding) {
        if (BotSuicidePoint* point = GetSuicidePoint()) {
            suicidePoint = point;
            stateMachine->ChangeState<SuicideState>();
        }
    }
}

void ParkourBot::FixedUpdate() {
    stateMachine->CurrentState()->PhysicsUpdate();
}

// Drops a running fall or crash without calling its finish callback, so nothing continues on a
// recycled bot. Clearing leaving_ lets the next Disconnect start a new countdown.
void ParkourBot::OnRecycled() {
    IsSuiciding = false;
    IsFalling = false;
    IsConnected = false;
    activity_ = Activity::None;
    finish_ = nullptr;
    leaving_ = false;
    StopOffMeshLink();
    if (controller) controller->Active(false);
    DisconnectAreas();
    KeloExtension::RecyclableObject::OnRecycled();
}

// The order matters: the stage and isTesting are set before StartNewArea, which picks the area and
// the configs from them. The leaving_ and IsConnected flags are also reset before it, because
// StartNewArea may itself call Disconnect and that result has to stand.
void ParkourBot::Connect(const AreaIndex& index, bool test) {
    CurrentAreaIndex = index;
    isTesting = test;
    dieCount = 0;
    IsConnected = true;
    leaving_ = false;
    Profile.SetStage(index.Start);
    moveTarget.Reset();
    isAlive = true;
    ResetDelayer();
    GetNewName();
    StartNewArea(true);
    if (controller) controller->Active(true);
    stateMachine->ChangeState<MoveState>();
    PlaySmokeEffect();
    OnConnected();
    engine::Log::Info(
        engine::Str("bot '", Profile.Name, "' joined for stages ", index.Start, "-", index.End));
    headwayFrom_ = GetTransform().Position();
    headwayTime_ = 0;
}

// Only starts the countdown; StepLeaving recycles the bot once timeWaitDisconnect has passed. A
// repeated call returns early, so it cannot push the departure back.
void ParkourBot::Disconnect() {
    if (leaving_) return;
    leaving_ = true;
    IsConnected = false;
    leaveAt_ = engine::Time::GameTime() + timeWaitDisconnect;
}

void ParkourBot::SetPriority(int priority) {
    if (controller) controller->SetPriority(priority);
}

// Going back takes precedence over testing, and testing over the lead on the player. A lead of 0
// takes HigherConfigs[0] and 2 takes entry 2; a lead of -1 takes LowerConfigs[0] and -3 takes
// entry 2. Leads beyond the list use its last entry. Without a player profile the lead counts as
// 0.
void ParkourBot::UpdateConfigs() {
    if (isGoingBack) {
        Configs = goingBackConfig;
    } else if (isTesting) {
        Configs = testConfig;
    } else {
        const int lead = Profile.Stage() - (playerProfile ? playerProfile->Stage() : Profile.Stage());
        const std::vector<ParkourBotConfigs>& list = lead >= 0 ? HigherConfigs : LowerConfigs;
        const int index = lead >= 0 ? lead : -lead - 1;
        if (!list.empty()) {
            Configs = list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
        } else {
            engine::Log::WarningOnce(
                "bot-configs",
                engine::Str("ParkourBot '", GetGameObject().Name(), "': no ",
                            lead >= 0 ? "HigherConfigs" : "LowerConfigs", "; it keeps its behaviour"));
        }
    }
    if (controller) controller->SetSpeed(Configs.MoveSpeed);
}

// Counts the death but does not end the run; Revive compares the count with maxDie.
void ParkourBot::Die() {
    isAlive = false;
    ++dieCount;
    if (controller) controller->StopMove();
}

void ParkourBot::SetAlive() {
    isAlive = true;
    if (controller) controller->Active(true);
}

// The first puff marks the place the bot is leaving, the second the entry where StartNewArea put
// it. With maxDie 3, the third revival still places the bot and then starts its departure.
void ParkourBot::Revive() {
    SetAlive();
    PlaySmokeEffect();
    StartNewArea(true);
    ResetDelayer();
    PlaySmokeEffect();
    headwayFrom_ = GetTransform().Position();
    headwayTime_ = 0;
    if (dieCount >= maxDie) Disconnect();
}

// With init the bot is put on a point of the area's first group; without it the bot has just run
// there and keeps its position. End is exclusive: a stretch of 3 to 6 runs stages 3, 4 and 5, and
// the bot leaves on arriving at 6.
void ParkourBot::StartNewArea(bool init) {
    UpdateArea();
    if (Profile.Stage() >= CurrentAreaIndex.End || !CurrentArea) {
        Disconnect();
        return;
    }
    if (CurrentArea->Skip) {
        // Arriving at an area bots cannot run (what carries the player across waits for the
        // player), the bot vanishes in a puff and turns up at the next area's entry in another.
        // A bot joining or respawning has puffs of its own.
        if (!init) PlaySmokeEffect();
        SkipArea();
        // The skip may have ended in Disconnect, and then there is no arrival to mark.
        if (!init && IsConnected) PlaySmokeEffect();
        return;
    }
    if (init) {
        AreaPointGroup* first = CurrentArea->FirstPointGroup.Get();
        engine::Transform* point = first ? first->GetRandomPoint() : nullptr;
        if (point && controller) controller->SetPosition(point->Position());
    }
    SetUpNextGroup();
}

// Calls back into StartNewArea, so several skipped areas in a row are passed in one go. The stage
// rises each time, which ends the recursion at CurrentAreaIndex.End at the latest.
void ParkourBot::SkipArea() {
    Profile.SetStage(Profile.Stage() + 1);
    StartNewArea(true);
}

// The old areas are released before CurrentArea and NextArea are overwritten; afterwards they
// could no longer be reached and would keep the bot in their lists. NextArea is only looked up
// here, and SetUpNextGroup connects to it when the bot is about to cross.
void ParkourBot::UpdateArea() {
    DisconnectAreas();
    ParkourAreaManager* manager = Areas();
    CurrentArea = manager ? manager->GetArea(Profile.Stage()) : nullptr;
    NextArea = manager ? manager->GetArea(Profile.Stage() + 1) : nullptr;
    if (!CurrentArea) {
        engine::Log::WarningOnce("bot-no-area", "ParkourBot: no parkour area for the bot's stage; it leaves");
        CurrentPointGroup.Reset();
        return;
    }
    CurrentPointGroup = CurrentArea->FirstPointGroup;
    CurrentArea->Connect(*this);
    UpdateConfigs();
}

// Branches at random inside the area while its graph goes on, then heads for the next area's first
// group. With neither, HeadFor gets null and clears the target.
void ParkourBot::SetUpNextGroup() {
    AreaPointGroup* group = CurrentPointGroup.Get();
    AreaPointGroup* next = nullptr;
    if (group && group->HasNext()) {
        next = group->GetRandomNextGroup();
    } else if (ParkourArea* area = NextArea.Get()) {
        next = area->FirstPointGroup.Get();
        area->Connect(*this);  // its navigation comes on before the bot crosses into it
    }
    HeadFor(next);
}

// CurrentPointGroup is the group the bot is heading for, not the one it left; CompleteTarget
// relies on this. A null group gives the controller no new order.
void ParkourBot::HeadFor(AreaPointGroup* group) {
    CurrentPointGroup = group;
    engine::Transform* point = group ? group->GetRandomPoint() : nullptr;
    moveTarget = point;
    if (point && controller) controller->SetDestination(point->Position());
}

// Called with CurrentPointGroup just reached. If that is the next area's first group, the stage is
// finished and the bot runs on without being repositioned. Otherwise it follows the graph, with a
// chance of a rest, or leaves when there is nowhere to go.
void ParkourBot::CompleteTarget() {
    AreaPointGroup* group = CurrentPointGroup.Get();
    ParkourArea* next = NextArea.Get();
    if (group && next && group == next->FirstPointGroup.Get()) {
        Profile.SetStage(Profile.Stage() + 1);
        StartNewArea(false);
    } else if (group && group->HasNext()) {
        SetUpNextGroup();
        if (KeloExtension::RandomExtension::Bool(Configs.RestRatio)) stateMachine->ChangeState<RestState>();
    } else if (Profile.Stage() < CurrentAreaIndex.End) {
        SetUpNextGroup();
    } else {
        Disconnect();
    }
    OnCompleteTarget();
}

// Within reachTargetRange a moving bot counts too; the wider ranges need a standing agent. With a
// reachTargetRange of 0.5 and a stoppingDistance of 1, a standing agent counts as arrived below
// 1.5 m.
bool ParkourBot::IsReachTarget(const glm::vec3& point) const {
    const float distance = glm::distance(GetTransform().Position(), point);
    if (distance < reachTargetRange) return true;
    // An agent told to stop short of its target (stoppingDistance ≥ reachTargetRange) would never
    // get within the range: count its arrival at the stop as reaching the target.
    const engine::NavMeshAgent* agent = controller ? controller->Agent() : nullptr;
    if (!agent || controller->IsMoving()) return false;
    return distance < crowdReachRange ||
           (agent->stoppingDistance >= reachTargetRange && distance < agent->stoppingDistance + reachTargetRange);
}

// Picks at random among the group's valid points; null without a group or a valid point.
// validPoints_ is a reused buffer that holds the last query's result.
BotSuicidePoint* ParkourBot::GetSuicidePoint() {
    AreaPointGroup* group = CurrentPointGroup.Get();
    if (!group) return nullptr;
    group->GetValidSuicidePoints(GetTransform().Position(), MoveDirection(), minFrontDistance, validPoints_);
    auto index = engine::Random::Global().PickIndex(validPoints_.size());
    return index ? validPoints_[*index] : nullptr;
}

void ParkourBot::GetNewName() {
    std::string name;
    if (names) name = names->DealName();
    if (name.empty())
        engine::Log::WarningOnce("bot-names", engine::Str("ParkourBot '", GetGameObject().Name(),
                                                          "': no bot names to draw from; it runs unnamed"));
    Profile.Name = name;
    // An empty name is written as well, so a reused bot does not keep showing its previous one.
    if (engine::TextLabel* label = nameText.Get()) label->text = name;
}

void ParkourBot::ResetDelayer() {
    checkDieDelay.ReArm();
    checkRestDelay.ReArm();
}

void ParkourBot::PlaySmokeEffect() {
    TrapSfx::Spawn(smokeEffect, GetTransform().Position() + glm::vec3(0, kSmokeHeight, 0));
}

// Switches the controller off because StepFall writes the position itself and an active agent
// would move the bot too. The run speed is stored first and carries the bot forward during the
// fall. EndActivity calls finish; a recycle discards it.
void ParkourBot::FallSuicide(std::function<void()> finish) {
    StopOffMeshLink();
    activityStart_ = engine::Time::GameTime();
    fallSpeed_ = controller ? controller->MaxSpeed() : 0.0f;
    if (controller) controller->Active(false);
    fallVelocity_ = startSuicideVelocity;
    IsSuiciding = true;
    outOfGround_ = mustStop_ = false;
    firstStep_ = true;
    finish_ = std::move(finish);
    activity_ = Activity::Fall;
}

// Runs the bot straight ahead at its stored speed until it is `distance` away from here. Ground
// and obstacles are not probed, so distance alone ends the run.
void ParkourBot::CrashSuicide(std::function<void()> finish, float distance) {
    StopOffMeshLink();
    fallSpeed_ = controller ? controller->MaxSpeed() : 0.0f;
    if (controller) controller->Active(false);
    IsSuiciding = true;
    crashStart_ = GetTransform().Position();
    crashDistance_ = distance;
    finish_ = std::move(finish);
    activity_ = Activity::Crash;
}

// Takes the nearest valid point of the given type where GetSuicidePoint picks at random. Does
// nothing for a bot that is not connected, is dead or is already in a suicide.
void ParkourBot::Test(SuicideType type) {
    AreaPointGroup* group = CurrentPointGroup.Get();
    if (!group || !IsConnected || !isAlive || IsSuiciding) return;
    group->GetValidSuicidePoints(GetTransform().Position(), MoveDirection(), minFrontDistance, validPoints_);
    BotSuicidePoint* best = nullptr;
    float bestDistance = 0;
    for (BotSuicidePoint* point : validPoints_) {
        if (point->SuicideType != type) continue;
        const float d = glm::distance(point->GetTransform().Position(), GetTransform().Position());
        if (!best || d < bestDistance) best = point, bestDistance = d;
    }
    if (!best) return;
    suicidePoint = best;
    stateMachine->ChangeState<SuicideState>();
}

// Without a target this is the facing direction. Standing on the target gives a zero vector
// instead of a division by zero, so callers cannot count on unit length.
glm::vec3 ParkourBot::MoveDirection() const {
    const engine::Transform* target = moveTarget.Get();
    if (!target) return GetTransform().Forward();
    const glm::vec3 d = target->Position() - GetTransform().Position();
    const float length = glm::length(d);
    return length < 0.00001f ? glm::vec3(0) : d / length;
}

void ParkourBot::StopOffMeshLink() {
    if (controller) controller->StopJump();
}

// Moves the bot by hand under gravity. The fall ends at suicideDepth, on ground tagged DeadGround,
// on a landing after leaving the starting ground, or at the time limit.
void ParkourBot::StepFall(float dt) {
    engine::Transform& t = GetTransform();
    const float now = engine::Time::GameTime();
    glm::vec3 position = t.Position();
    if (!firstStep_ && now > activityStart_ + kFallTimeLimit) {
        // Puts the bot at the depth a completed fall would have reached, so finish finds it down
        // there either way.
        t.SetPosition({position.x, suicideDepth, position.z});
        EndActivity();
        return;
    }
    firstStep_ = false;
    if (position.y <= suicideDepth) {
        EndActivity();
        return;
    }
    // minVelocityY is a negative limit on the falling speed.
    fallVelocity_ = std::max(minVelocityY, fallVelocity_ - gravity * dt);
    bool grounded = false;
    // Stays at minus infinity when no ground is found, so the clamp at the end changes nothing.
    float floor = -INFINITY;
    // The ground is not probed while the bot still rises at 1 m/s or more. From 4 m/s with a
    // gravity of 10, that is roughly the first 0.3 s.
    if (fallVelocity_ < 1) {
        engine::RaycastHit hit;
        // The probe reaches as far down as this frame's fall, so a fast fall cannot pass through
        // thin ground between two probes.
        if (CheckGround(hit, std::max(0.0f, -fallVelocity_ * dt))) {
            if (hit.collider && hit.collider->GetGameObject().Tag() == "DeadGround") {
                EndActivity();
                return;
            }
            const float h = position.y - hit.point.y;
            // A landing counts only after a probe has missed the ground and 0.5 s have passed;
            // otherwise the ground the bot starts from would end the fall at once. The flag stays
            // set: ground seen 0.6 m below sets it, and the fall ends when the height drops under
            // 0.2 m.
            if (outOfGround_ && now > activityStart_ + kLeftGroundTime) mustStop_ = true;
            if (h < kNearGround && mustStop_) {
                EndActivity();
                return;
            }
            // While the bot slides towards the edge, gravity would otherwise build up speed and it
            // would leave the edge already falling fast.
            if (h < kNearGround) fallVelocity_ = std::max(fallVelocity_, -1.0f);
            grounded = true;
            floor = hit.point.y;
        } else {
            outOfGround_ = true;
        }
    }
    IsFalling = !grounded;
    glm::vec3 horizontal = t.Forward() * fallSpeed_;
    engine::RaycastHit front;
    // An obstacle ahead stops the forward motion, and so does being in the air unless
    // suicideAirMove is set. The vertical motion goes on.
    if (CheckFront(front) || (!grounded && !suicideAirMove)) horizontal = glm::vec3(0);
    position += horizontal * dt + glm::vec3(0, fallVelocity_ * dt, 0);
    position.y = std::max(position.y, floor);  // slides on the ground, never into it
    t.SetPosition(position);
}

// At 5 m/s and 0.02 s a frame the bot moves 0.1 m a step, so a distance of 2 takes about 20 steps.
// The facing is flattened to keep the run level.
void ParkourBot::StepCrash(float dt) {
    engine::Transform& t = GetTransform();
    if (glm::distance(t.Position(), crashStart_) >= crashDistance_) {
        EndActivity();
        return;
    }
    glm::vec3 forward = t.Forward();
    forward.y = 0;
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    t.SetPosition(t.Position() + forward * fallSpeed_ * dt);
}

// The state is cleared and the callback moved out before it is called, so a callback that starts
// another fall or crash does not have its new activity and finish_ wiped.
void ParkourBot::EndActivity() {
    activity_ = Activity::None;
    IsSuiciding = false;
    IsFalling = false;
    std::function<void()> finish = std::move(finish_);
    finish_ = nullptr;
    if (finish) finish();
}

void ParkourBot::StepLeaving() {
    if (engine::Time::GameTime() < leaveAt_) return;
    // Read before Recycle, so the puff appears where the bot stood.
    const glm::vec3 at = GetTransform().Position();
    engine::Log::Info(engine::Str("bot '", Profile.Name, "' left at stage ", Profile.Stage(), " after ",
                                  dieCount, dieCount == 1 ? " death" : " deaths"));
    Recycle();
    if (OnDisconnect) OnDisconnect(*this);
    TrapSfx::Spawn(smokeEffect, at + glm::vec3(0, kSmokeHeight, 0));
    OnDisconnected();
}

// Time adds up only while the bot is running and stays within 1 m of the last noted spot; moving
// further, resting, dying or crossing a link starts the count afresh. With a stuckTime of 8, eight
// seconds without headway send the bot back to the area's entry, which does not count as a death.
void ParkourBot::WatchHeadway(float dt) {
    const bool moving = IsConnected && isAlive && !IsSuiciding && stateMachine->CurrentState() == moveState_;
    const glm::vec3 here = GetTransform().Position();
    if (!moving || (controller && controller->isDoingOffMeshLink) ||
        glm::distance(here, headwayFrom_) > kHeadway) {
        headwayFrom_ = here;
        headwayTime_ = 0;
        return;
    }
    headwayTime_ += dt;
    if (headwayTime_ < stuckTime) return;
    engine::Log::Warning(engine::Str("ParkourBot '", Profile.Name, "': no headway for ", stuckTime, " s at (",
                                     here.x, ", ", here.y, ", ", here.z, ") in stage ", Profile.Stage(),
                                     "; back to the area's entry"));
    headwayTime_ = 0;
    StartNewArea(true);
    // Noted after the move to the entry, so the jump itself is not taken for progress.
    headwayFrom_ = GetTransform().Position();
}

// Both areas are released because SetUpNextGroup may already have registered the bot with the next
// one. Releasing an area the bot is not in leaves its other live bots registered.
void ParkourBot::DisconnectAreas() {
    if (ParkourArea* area = CurrentArea.Get()) area->Disconnect(*this);
    if (ParkourArea* area = NextArea.Get()) area->Disconnect(*this);
}

}  // namespace OruBot
