/*
 * Gives a runner bot climbing: Awake takes over the controller's off-mesh links, and DoOffMeshLink
 * sends plain links back to the controller's Jump and climbable ones to DoClimb or DoLadderClimb.
 * Both bring the bot to the start of the climb and end in Climb, which pulls it up to the climb
 * point, walks it to the destination and calls finish. Each stage starts from the completion of
 * the one before. The tweens share one id and climb_ numbers the attempts, so StopOffMeshLink can
 * break off a climb at any stage.
 */
#include "game/bots/JumperBotQv.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/bots/AgentController.h"
#include "game/bots/JumperBotManagerQv.h"
#include "game/data/SkinDataZ.h"
#include "game/player/ClimbLink.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"

namespace OruBot {

void JumperBotQv::Fields(engine::FieldVisitor& v) {
    RunnerBot::Fields(v);
    v("climbJumpTime", climbJumpTime);
    v("climbJumpForce", climbJumpForce);
    v("climbStartOffset", climbStartOffset);
    v("timeClimb", timeClimb);
    v("climbLadderSpeed", climbLadderSpeed);
    v("timeClimbStep", timeClimbStep);
}

void JumperBotQv::Awake() {
    RunnerBot::Awake();
    if (AgentController* c = Controller()) {
        c->OverrideOffMeshLink([this](const glm::vec3& destination, engine::GameObject* link,
                                      AgentController::Finish finish) {
            DoOffMeshLink(destination, link, std::move(finish));
        });
    }
}

// The instance number keeps a kill by id to this bot's own tweens: instance 42 uses
// "bot_climb_id_42".
std::string JumperBotQv::ClimbTweenID() const {
    return "bot_climb_id_" + std::to_string(InstanceId());
}

void JumperBotQv::OnConnected() {
    CharacterGraphicQv* g = graphic.Get();
    if (!g) return;
    // The deck deals no skin twice until each has been worn; a card that is not a skin keeps
    // the model the bot has.
    JumperBotManagerQv* manager = JumperBotManagerQv::Ins();
    if (std::shared_ptr<SkinDataZ> skin = manager ? manager->GetRandomSkinData() : nullptr) g->ChangeModel(skin);
    g->ToggleView(true);
    if (CharacterAnimatorQv* a = Animator()) a->SwitchState(AnimationState::Locomotion);
}

void JumperBotQv::OnCompleteTarget() {
    RunnerBot::OnCompleteTarget();
    isGoingBack = false;
}

// The order is the priority: death beats a staged failure, and that beats a jump. During a staged
// failure only IsFalling counts, not the controller's isJumping.
AnimationState JumperBotQv::GetState() const {
    if (!isAlive) return AnimationState::Dead;
    if (IsSuiciding) return IsFalling ? AnimationState::Falling : AnimationState::Locomotion;
    const AgentController* c = Controller();
    return c && c->isJumping ? AnimationState::Falling : AnimationState::Locomotion;
}

// While tweens move the bot through a climb, the base calculation is left out and the graphic's
// speed is held at 1.
void JumperBotQv::Calculation() {
    if (!isDoingOffMeshLink) {
        RunnerBot::Calculation();
        return;
    }
    if (CharacterGraphicQv* g = graphic.Get()) g->SetSpeed(1);
}

void JumperBotQv::StopOffMeshLink() {
    RunnerBot::StopOffMeshLink();
    isDoingOffMeshLink = false;
    // Outdates the step of a climb under way: a late call from the animation or the timer compares
    // its number, finds another and returns.
    ++climb_;
    // Also removes the timer set in Climb, which carries the same id. A climb broken off here does
    // not call its finish.
    engine::Tweens::Kill(ClimbTweenID());
    // The animation may still raise the climb step it was asked for: it must not move this bot.
    if (CharacterAnimatorQv* a = Animator()) a->OnClimbStep = nullptr;
}

void JumperBotQv::DoOffMeshLink(const glm::vec3& destination, engine::GameObject* link,
                                std::function<void()> finish) {
    const ClimbLink* climb = link ? link->GetComponent<ClimbLink>() : nullptr;
    // A ClimbLink without a climb point counts as a plain jump. This check is also what lets
    // DoClimb and DoLadderClimb dereference ClimbPoint and ignore ClimbStart's result.
    if (!climb || !climb->ClimbPoint) {
        if (AgentController* c = Controller()) c->Jump(destination, link, std::move(finish));
        return;
    }
    if (climb->ClimbType == ClimbLinkType::Lader) {
        DoLadderClimb(destination, *climb, std::move(finish));
    } else {
        DoClimb(destination, *climb, std::move(finish));
    }
}

// Start of the climb: climbStartOffset is taken in the climb point's local space, so it turns with
// the point. The yaw is in radians and uses only the horizontal part of the forward axis, which
// keeps the bot upright: forward (0,0,1) gives 0, (1,0,0) gives about 1.57. Without a point the
// outputs stay untouched.
bool JumperBotQv::ClimbStart(const ClimbLink& link, glm::vec3& origin, float& yaw) const {
    const engine::Transform* point = link.ClimbPoint.Get();
    if (!point) return false;
    origin = point->TransformPoint(climbStartOffset);
    const glm::vec3 forward = point->Forward();
    yaw = std::atan2(forward.x, forward.z);
    return true;
}

// Falls back to 3 when there is no agent or its speed is not positive, so the speed-based moves
// never get a speed of zero.
float JumperBotQv::WalkSpeed() const {
    const AgentController* c = Controller();
    const engine::NavMeshAgent* agent = c ? c->Agent() : nullptr;
    return agent && agent->speed > 0 ? agent->speed : 3.0f;
}

void JumperBotQv::SetAnimatorState(AnimationState state) {
    if (CharacterAnimatorQv* a = Animator()) a->ChangeState(state);
}

void JumperBotQv::DoClimb(const glm::vec3& destination, const ClimbLink& link, std::function<void()> finish) {
    glm::vec3 origin;
    float yaw = 0;
    ClimbStart(link, origin, yaw);
    // Copied now because the callbacks run later and capture values, not the link.
    const glm::vec3 top = link.ClimbPoint->Position();
    isDoingOffMeshLink = true;
    SetAnimatorState(AnimationState::Falling);
    engine::Transform& t = GetTransform();
    const std::string id = ClimbTweenID();
    // The turn takes as long as the jump below, so the bot faces the climb as it arrives.
    engine::Tweens::Rotate(t, glm::angleAxis(yaw, glm::vec3(0, 1, 0)), climbJumpTime)
        .SetEase(engine::Ease::Linear)
        .SetId(id);
    engine::Tweens::Jump(t, origin, climbJumpForce, 1, climbJumpTime)
        .SetEase(engine::Ease::Linear)
        .SetId(id)
        .OnComplete([this, top, destination, finish = std::move(finish)]() mutable {
            Climb(top, destination, std::move(finish));
        });
}

void JumperBotQv::DoLadderClimb(const glm::vec3& destination, const ClimbLink& link,
                                std::function<void()> finish) {
    glm::vec3 origin;
    float yaw = 0;
    ClimbStart(link, origin, yaw);
    const glm::vec3 top = link.ClimbPoint->Position();
    isDoingOffMeshLink = true;
    engine::Transform& t = GetTransform();
    const std::string id = ClimbTweenID();
    engine::Tweens::Rotate(t, glm::angleAxis(yaw, glm::vec3(0, 1, 0)), climbJumpTime)
        .SetEase(engine::Ease::Linear)
        .SetId(id);
    // The point under the start of the climb at the bot's present height, so the walk stays level
    // and the next move goes straight up. With origin (2, 1.5, 4) and the bot at height 0, it
    // walks to (2, 0, 4) and then rises 1.5.
    const glm::vec3 foot(origin.x, t.Position().y, origin.z);
    engine::Tweens::Move(t, foot, WalkSpeed())
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetId(id)
        .OnComplete([this, origin, top, destination, id, finish = std::move(finish)]() mutable {
            // Switched only at the foot, so the ladder animation does not play during the walk.
            SetAnimatorState(AnimationState::ClimbLadder);
            engine::Tweens::Move(GetTransform(), origin, climbLadderSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetId(id)
                .OnComplete([this, top, destination, finish = std::move(finish)]() mutable {
                    Climb(top, destination, std::move(finish));
                });
        });
}

void JumperBotQv::Climb(const glm::vec3& climbPoint, const glm::vec3& destination, std::function<void()> finish) {
    // The number lets the step run once, though two callers may ask for it. If climb_ was 4, this
    // climb is 5; the first call sees 5 and raises it to 6, and the second finds 5 against 6 and
    // returns.
    const int climb = ++climb_;
    const std::string id = ClimbTweenID();
    auto step = [this, climb, climbPoint, destination, id, finish = std::move(finish)]() mutable {
        if (climb != climb_) return;  // abandoned, or already stepped
        ++climb_;
        if (CharacterAnimatorQv* a = Animator()) a->OnClimbStep = nullptr;
        engine::Tweens::Move(GetTransform(), climbPoint, timeClimb)
            .SetEase(engine::Ease::Linear)
            .SetId(id)
            .OnComplete([this, destination, id, finish = std::move(finish)]() mutable {
                SetAnimatorState(AnimationState::Locomotion);
                engine::Tweens::Move(GetTransform(), destination, WalkSpeed())
                    .SetSpeedBased()
                    .SetEase(engine::Ease::Linear)
                    .SetId(id)
                    .OnComplete([this, finish = std::move(finish)] {
                        // Cleared before finish: if finish starts another climb, clearing the flag
                        // afterwards would wipe out the new one's.
                        isDoingOffMeshLink = false;
                        if (finish) finish();
                    });
            });
    };
    // Both callers need the same step object, because finish is moved out of it on the first run;
    // std::function would otherwise copy the step for each.
    auto shared = std::make_shared<decltype(step)>(std::move(step));
    if (CharacterAnimatorQv* a = Animator()) a->Climb([shared] { (*shared)(); });
    // Steps the climb after timeClimbStep if the animation has not done so by then, and is the
    // only trigger when there is no animator.
    engine::Tweens::DelayedCall(timeClimbStep, [shared] { (*shared)(); }, false).SetId(id).SetLink(*this);
}

}  // namespace OruBot
