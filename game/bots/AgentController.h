#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace OruBot {

// The steering layer of a parkour bot, beside the navigation agent on the same object: turns the
// bot's orders (go there, stop, change speed, teleport, boost) into agent settings, and drives
// every off-mesh link itself. When the agent stops at a link the controller takes the rotation
// from it, runs OffmeshLinkAction (by default Jump: turn towards the far end, then one jump arc)
// and, when that finishes, completes the link and hands the agent back.
//
// The controller never waits for ever on a link: the turn towards the far end gives up after
// maxJumpTurnTime, a link whose owner is gone is crossed with the plain jump, and a jump of no
// length or time completes at once.
class AgentController : public engine::Behaviour {
public:
    using Finish = std::function<void()>;
    // What to do when a link starts: the far end, the link's object (null when its owner is
    // gone) and the completion to call when done.
    using LinkAction =
        std::function<void(const glm::vec3& destination, engine::GameObject* link, Finish finish)>;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    // Link take-over, the jump, the path corners (every third frame) and the boost and
    // acceleration windows; development key T boosts.
    void Update() override;

    // Orders. SetDestination and StopMove are ignored while the agent is off or a link is under way.
    void SetDestination(const glm::vec3& position);
    void StopMove();
    void SetSpeed(float value);
    // Avoidance priority = priority + 50.
    void SetPriority(int priority);
    void Active(bool active);
    // Teleport: with the agent off, the object moves; else the agent is warped there, stopped and
    // taken off any link (a jump in progress ends without completing).
    virtual void SetPosition(const glm::vec3& point);
    // speed + maxBoostSpeed for timeBoostSpeed seconds of real time (a boost during a boost
    // restarts its time).
    void Boost();
    // Gives the rotation back to the agent and ends the jump at once, without completing the link
    // (its callbacks do not run). The owner calls it before it disables the agent.
    void StopJump();
    void OverrideOffMeshLink(LinkAction action) { OffmeshLinkAction = std::move(action); }
    // The default link action: the turn and arc, with the link's OffMeshLinkExtension bonus.
    void Jump(const glm::vec3& destination, engine::GameObject* link, Finish finish);

    // Queries.
    bool IsReachTarget() const;  // within 0.5 m of the agent's destination
    bool IsMoving() const;       // faster than 0.1 m/s
    float SpeedPercent() const;  // velocity ÷ agent speed (0 with no speed)
    float MaxSpeed() const;
    float Acceleration() const;  // agent speed × baseAcceleration
    glm::vec3 Velocity() const;
    engine::NavMeshAgent* Agent() const { return agent.Get(); }
    float InteractionRange() const;  // stopping distance + 3
    // The nearest walkable mesh point within 10 m; false (and `result` = `position`) when none.
    bool GetReachablePosition(const glm::vec3& position, glm::vec3& result) const;
    // Where the character should face: the jump's far end while jumping, else the next path
    // corner when there is one more than 0.2 m² away, else the current rotation.
    glm::quat GetTargetLook() const;
    // The first two corners of the agent's path, read from the agent at most every third frame.
    const std::vector<glm::vec3>& Corners() const;
    // The jump arc's duration [s] for the current speeds: max(distance × baseJumpTime,
    // minJumpTime) × speed ÷ agent speed (× 1 when either speed is 0).
    float JumpDuration(float distance) const;

    // Authored tuning.
    float baseAcceleration = 0;  // agent acceleration per unit of agent speed
    float baseAngularSpeed = 0;  // agent angular speed [deg/s] per unit of agent speed
    float maxBoostSpeed = 0;
    float timeBoostSpeed = 0;   // [s] real time
    float baseJumpTime = 0;     // [s per m of jump]
    float minJumpTime = 0;      // [s]
    float jumpForce = 0;        // [m] arc height
    float jumpLookSpeed = 0;    // fraction of the turn towards the far end per second
    float maxJumpTurnTime = 1;  // [s] the turn gives up and jumps after this long
    bool changeAccelAfterOffMeshLink = false;
    float accelAfterOffMeshLink = 0;
    float timeChangeAccel = 0;  // [s] real time

    // State.
    engine::Ref<engine::NavMeshAgent> agent;
    float speed = 0;
    bool isOnOffMeshLink = false;
    bool isDoingOffMeshLink = false;
    bool isJumping = false;
    glm::vec3 jumpDestination{0};
    bool isActivated = false;
    glm::vec3 targetDestination{0};
    bool isCheatingAcceleration = false;
    // The first path corners, cached (see Corners).
    mutable std::vector<glm::vec3> corner;
    mutable int calculateCount = 0;
    static constexpr int calculateInterval = 2;

    LinkAction OffmeshLinkAction;
    std::function<void(float bonusForce)> OnStartJump;
    std::function<void()> OnFinishJump;

private:
    void StartOffMeshLink();
    void CompleteOffMeshLink();
    void UpdateAcceleration();
    void StepJump(float dt);
    void EndArc();

    enum class JumpPhase { None, Turning, Arc };
    JumpPhase phase_ = JumpPhase::None;
    glm::quat look_{1, 0, 0, 0};
    glm::vec3 arcStart_{0};
    float bonus_ = 0;
    float turnTime_ = 0;
    float arcTime_ = 0, arcDuration_ = 0;
    Finish finish_;
    mutable bool cornersRead_ = false;
    bool hasDestination_ = false;  // targetDestination was handed to the agent since its last reset
    bool boosting_ = false;
    double boostEnd_ = 0;  // [s] real time
    double accelEnd_ = 0;  // [s] real time
};

}  // namespace OruBot
