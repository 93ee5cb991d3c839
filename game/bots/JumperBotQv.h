#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "game/bots/RunnerBot.h"
#include "game/player/graphic/CharacterTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ClimbLink;

namespace OruBot {

// The runner that climbs: a RunnerBot wearing a skin dealt from the jumper-bot manager's deck,
// that crosses links marked with a ClimbLink by climbing them as the player does, a jump up to
// the ledge and a pull-up (Normal) or a walk to the foot of the ladder, the climb and a pull-up
// (Lader), instead of the plain link jump. Links without the marker keep the plain jump.
//
// Every move of a climb is a tween carrying ClimbTweenID(); a failure, a recycle or a revive
// (StopOffMeshLink) kills them and forgets the animation's pending climb step, so a bot that
// abandoned a link is never moved along it later. The pull-up starts at the animation's "climb"
// event, or after timeClimbStep when the event does not come (a model without the clip).
class JumperBotQv : public RunnerBot {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    // The link action the controller runs at the start of each link.
    void DoOffMeshLink(const glm::vec3& destination, engine::GameObject* link, std::function<void()> finish);
    void DoClimb(const glm::vec3& destination, const ClimbLink& link, std::function<void()> finish);
    void DoLadderClimb(const glm::vec3& destination, const ClimbLink& link, std::function<void()> finish);
    void Climb(const glm::vec3& climbPoint, const glm::vec3& destination, std::function<void()> finish);
    AnimationState GetState() const;
    std::string ClimbTweenID() const;

    // Authored.
    float climbJumpTime = 0.35f;                 // [s] the jump to the ledge and the turn to it
    float climbJumpForce = 0.6f;                 // [m] that jump's height
    glm::vec3 climbStartOffset{0, -1.6f, -0.35f};  // climb origin in the climb point's frame
    float timeClimb = 0.45f;                     // [s] the pull-up
    float climbLadderSpeed = 2.5f;               // [m/s] up the ladder
    float timeClimbStep = 0.8f;                  // [s] the pull-up starts by then at the latest

    // State.
    bool isDoingOffMeshLink = false;

protected:
    void OnConnected() override;
    void Calculation() override;
    void OnCompleteTarget() override;
    void StopOffMeshLink() override;

private:
    // The climb's origin and facing for `link`; false when it has no climb point.
    bool ClimbStart(const ClimbLink& link, glm::vec3& origin, float& yaw) const;
    float WalkSpeed() const;
    void SetAnimatorState(AnimationState state);

    int climb_ = 0;  // the climb the pending callbacks belong to
};

}  // namespace OruBot
