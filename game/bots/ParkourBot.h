#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/bots/AreaTypes.h"
#include "game/bots/ParkourBotConfigs.h"
#include "game/bots/ProfileData.h"
#include "game/bots/StateMachine.h"
#include "game/util/RandomDelayCaller.h"
#include "game/util/RecyclableObject.h"

namespace engine {
class Template;
class TextLabel;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace OruBot {

class AgentController;
class AreaPointGroup;
class BotSuicidePoint;
class NameDatas;
class ParkourArea;

// One computer runner: a pooled character that joins the course at a stage, runs from waypoint
// group to waypoint group and from area to area, now and then rests or stages a failure (a fall
// off the course or a crash), lies dead for a while, respawns at its area's entry, and leaves
// when its stretch of stages is done or after maxDie deaths. How fast it runs and how often it
// rests or fails follows its lead or lag over the player, so the field stays around the player.
//
// Driven by its state machine (MoveState, RestState, SuicideState, DieState; decisions every
// 16th frame) and steered through its AgentController. The concrete bot supplies the ground and
// front probes and its look.
//
// Every area the bot connects to is disconnected again on leaving, recycling, revival and area
// changes; areas are held weakly, so a bot never touches an area of a world that was unloaded.
class ParkourBot : public KeloExtension::RecyclableObject {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    // The state machine, Calculation(), then the running fall, crash or leave; development
    // keys T+1 (a staged failure now).
    void Update() override;
    void FixedUpdate() override;
    void OnRecycled() override;

    // Joins the race for stages index.Start .. index.End.
    void Connect(const AreaIndex& index, bool test);
    // Starts leaving (once: a second call while leaving does nothing).
    void Disconnect();
    void SetPriority(int priority);
    // Chooses Configs for the current lead over the player, then the controller's speed.
    void UpdateConfigs();

    virtual void Die();
    virtual void Revive();
    void SetAlive();
    void StartNewArea(bool init);
    void SkipArea();
    void UpdateArea();
    void SetUpNextGroup();
    void CompleteTarget();
    bool IsReachTarget(const glm::vec3& point) const;
    // A random suicide point of the current group in front of the bot, or null.
    BotSuicidePoint* GetSuicidePoint();
    void GetNewName();
    // Re-arms both random delay callers from now.
    void ResetDelayer();
    // The smoke puff 1.4 m above the bot.
    void PlaySmokeEffect();
    // The staged failures; `finish` runs when the bot has fallen or crashed.
    void FallSuicide(std::function<void()> finish);
    void CrashSuicide(std::function<void()> finish, float distance);
    // Development aid: a staged failure of the given kind now, at the nearest suicide point of
    // that kind ahead (none: nothing happens).
    void Test(SuicideType type);

    // Unit vector towards moveTarget (zero when on it), or the bot's forward without a target.
    glm::vec3 MoveDirection() const;
    bool IsLeaving() const { return leaving_; }
    StateMachine<ParkourBot>& Machine() { return *stateMachine; }
    AgentController* Controller() const { return controller.Get(); }

    // Authored.
    engine::Ref<AgentController> controller;
    engine::Ref<engine::TextLabel> nameText;
    std::shared_ptr<engine::Template> smokeEffect;
    KeloExtension::RandomDelayCaller checkDieDelay;
    KeloExtension::RandomDelayCaller checkRestDelay;
    float minTimeRest = 0, maxTimeRest = 0;  // [s]
    ParkourBotConfigs testConfig;
    ParkourBotConfigs goingBackConfig;
    std::vector<ParkourBotConfigs> HigherConfigs;  // by stage lead (0: level with the player)
    std::vector<ParkourBotConfigs> LowerConfigs;   // by stage lag (0: one stage behind)
    int maxDie = 0;
    float timeRevive = 0;  // [s] dead before the respawn
    float reachTargetRange = 0.5f;
    // [m] a bot that has stopped this near its target counts as there: in a crowd another bot
    // stands on the point and the agents' separation keeps the rest off it.
    float crowdReachRange = 1.8f;
    float minFrontDistance = 0.55f;
    float suicideDepth = -40;  // [m] absolute height at which a fall ends
    bool suicideAirMove = true;
    float startSuicideVelocity = 0;  // [m/s] positive: a hop
    float gravity = 10;
    float minVelocityY = -20;
    float timeWaitDisconnect = 0;  // [s]
    // [s] a bot that has not reached its suicide point by then gives the failure up.
    float suicideApproachTime = 6;
    // [s] a bot that makes no headway for this long (not resting, failing or on a link) is put
    // back at its area's entry, with a warning: a safety net for courses with a flaw.
    float stuckTime = 8;
    bool isTesting = false;

    // Handed over by whoever spawns the bot: the player's ranking entry (null: the bot counts as
    // level with the player) and the name pool (its deck deals the names).
    std::shared_ptr<const ProfileData> playerProfile;
    std::shared_ptr<NameDatas> names;

    // State.
    ProfileData Profile;
    ParkourBotConfigs Configs;
    bool IsConnected = false;
    bool isAlive = false;
    bool IsSuiciding = false;
    bool IsFalling = false;
    bool isGoingBack = false;
    AreaIndex CurrentAreaIndex;
    int dieCount = 0;
    engine::Ref<ParkourArea> CurrentArea, NextArea;
    engine::Ref<AreaPointGroup> CurrentPointGroup;
    engine::Ref<engine::Transform> moveTarget;
    engine::Ref<BotSuicidePoint> suicidePoint;
    std::function<void(ParkourBot&)> OnDisconnect;
    std::unique_ptr<StateMachine<ParkourBot>> stateMachine;
    static constexpr int kLogicInterval = 15;

protected:
    // Probes for ground under the bot, reaching `extraDistance` [m] further down.
    virtual bool CheckGround(engine::RaycastHit& hit, float extraDistance) = 0;
    // Probes for an obstacle straight ahead.
    virtual bool CheckFront(engine::RaycastHit& hit) = 0;
    // The concrete bot's own set-up at each join (look, name tag).
    virtual void OnConnected() = 0;
    // Once per frame after the state machine.
    virtual void Calculation() {}
    // After each reached target.
    virtual void OnCompleteTarget() {}
    // After the bot has left.
    virtual void OnDisconnected() {}
    // Stops the controller's link (the concrete bot also stops its own moves).
    virtual void StopOffMeshLink();

private:
    enum class Activity { None, Fall, Crash };
    void StepFall(float dt);
    void StepCrash(float dt);
    void EndActivity();
    void StepLeaving();
    void WatchHeadway(float dt);
    void DisconnectAreas();
    void HeadFor(AreaPointGroup* group);

    Activity activity_ = Activity::None;
    std::function<void()> finish_;
    float activityStart_ = 0;  // [s] game time
    float fallSpeed_ = 0;      // [m/s] horizontal speed kept through the failure
    float fallVelocity_ = 0;   // [m/s] vertical
    bool outOfGround_ = false, mustStop_ = false, firstStep_ = false;
    glm::vec3 crashStart_{0};
    float crashDistance_ = 0;
    bool leaving_ = false;
    float leaveAt_ = 0;  // [s] game time
    glm::vec3 headwayFrom_{0};
    float headwayTime_ = 0;
    static constexpr int kHeadwayEvery = 8;  // frames between two looks at the headway
    int headwayFrames_ = 0;
    float headwayDt_ = 0;
    std::vector<BotSuicidePoint*> validPoints_;  // reused by GetSuicidePoint
    const BaseState<ParkourBot>* moveState_ = nullptr;
};

}  // namespace OruBot
