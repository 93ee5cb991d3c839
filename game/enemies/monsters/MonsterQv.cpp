/*
 * Runs a monster from its meals to its resting place as a chain of timers and tweens, each step
 * starting the next from its completion callback. Consume leads through DoSize to CheckBreak, and
 * once nothing is needed, on through GoToBreak, AttackDoor and MoveToLastPoint. The steps never
 * rotate the body while walking; they set targetQ and Update turns toward it. Where a part is
 * missing, a step goes straight on to its follow-up or settles in Idle, so the chain does not
 * hang.
 */
#include "game/enemies/monsters/MonsterQv.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/data/ObstacleDataZ.h"
#include "game/enemies/monsters/MonsterAnimatorQv.h"
#include "game/world/AuthoringLog.h"
#include "game/world/MoveObjectQv.h"
#include "game/world/MoverHeading.h"
#include "game/world/TrapSfx.h"
#include "game/world/interact/BreakableObjectQv.h"

void MonsterQv::Fields(engine::FieldVisitor& v) {
    CollectItemObstacleQv::Fields(v);
    v("timeEat", timeEat);
    v("moveSpeed", moveSpeed);
    v("sizeBoost", sizeBoost);
    v("timeComplete", timeComplete);
    v("animator", animator);
    v("eatParicle", eatParicle);
    v("loveParticle", loveParticle);
    v("graphic", graphic);
    v("paths", paths);
    v("lastPoint", lastPoint);
    v("door", door);
    v("eatSound", eatSound);
    v("completeSound", completeSound);
}

void MonsterQv::Awake() {
    CollectItemObstacleQv::Awake();
    size_t usable = 0;
    // Only filled references count: a list of two entries with one empty gives 1 and is reported.
    // The checks here only log; later steps cope with the gaps themselves.
    for (const auto& p : paths) usable += bool(p);
    if (usable < 2)
        LogAuthoringError(*this, "paths needs at least 2 points (the way to the door, the last facing it), has " +
                                     std::to_string(usable) + "; it walks straight to what there is");
    if (moveSpeed <= 0) LogAuthoringError(*this, "moveSpeed must be above 0; it would never reach the door");
    if (!lastPoint) LogAuthoringError(*this, "no lastPoint: it rests at the door");
    if (!door) LogAuthoringError(*this, "no door to smash");
}

void MonsterQv::OnDestroy() {
    moveTween_.Kill();
    sizeTween_.Kill();
    waitCall_.Kill();
    CollectItemObstacleQv::OnDestroy();
}

float MonsterQv::GetSize() const {
    // With sizeBoost 0.2 and three items eaten the scale is 1 + 0.2 × 3 = 1.6; without data it
    // stays 1.
    return 1 + sizeBoost * static_cast<float>(data ? data->ConsumedCount() : 0);
}

void MonsterQv::ChangeState(MonsterAnimationState state) {
    if (MonsterAnimatorQv* a = animator.Get()) a->ChangeState(state);
}

void MonsterQv::HideIcons() {
    if (engine::Transform* p = iconParent.Get()) p->GetGameObject().SetActive(false);
}

void MonsterQv::Init() {
    InitIcon();
    ChangeState(MonsterAnimationState::Hungry);
    if (engine::GameObject* e = eatParicle.Get()) e->SetActive(false);
    if (engine::Transform* g = graphic.Get()) g->SetLocalScale(glm::vec3(GetSize()));
    // The first filled path point gives the waiting direction; with none, targetQ keeps its value.
    for (const auto& p : paths) {
        if (p) {
            targetQ = p->Rotation();
            break;
        }
    }
    if (data && data->HasNeededItem()) return;
    // Fed in an earlier play: resting, the door already gone, with no sound or effect.
    engine::Transform& t = GetTransform();
    if (engine::Transform* rest = lastPoint.Get()) {
        t.SetPositionAndRotation(rest->Position(), rest->Rotation());
        // The target has to change along with the rotation, or Update would turn the resting
        // monster back to the path's first facing.
        targetQ = rest->Rotation();
    }
    ChangeState(MonsterAnimationState::Idle);
    if (BreakableObjectQv* d = door.Get()) d->SetBreak();
}

void MonsterQv::Update() {
    MoverHeading::TurnToward(GetTransform(), targetQ, 10, engine::Time::DeltaTime());
}

void MonsterQv::Consume(const std::shared_ptr<ItemDataZ>& itemData) {
    CollectItemObstacleQv::Consume(itemData);
    TrapSfx::Play(eatSound);
    ChangeState(MonsterAnimationState::Eat);
    if (engine::GameObject* e = eatParicle.Get()) e->SetActive(true);
    // Blocks further hand-overs until the growth bounce ends. With timeEat at 1 that is about 1.3
    // s, so the next meal cannot overlap this one's timer.
    isEating = true;
    if (engine::ParticleSystem* love = loveParticle.Get()) love->Play();
    waitCall_ = engine::Tweens::DelayedCall(timeEat, [this] {
                    if (engine::ParticleSystem* love = loveParticle.Get()) love->Play();
                    if (engine::GameObject* e = eatParicle.Get()) e->SetActive(false);
                    DoSize([this] {
                        isEating = false;
                        CheckBreak();
                    });
                }).SetLink(*this);
}

void MonsterQv::DoSize(std::function<void()> finish) {
    sizeTween_.Kill();
    engine::Transform* g = graphic.Get();
    // Without a body to scale, finish still has to run: it clears isEating, and skipping it would
    // leave the monster refusing food for good.
    if (!g) {
        if (finish) finish();
        return;
    }
    // Read after the meal was recorded. For a second item at sizeBoost 0.2 the target is 1.4, so
    // the body swells to 1.68 and settles at 1.4.
    const float target = GetSize();
    sizeTween_ = engine::Tweens::NewSequence()
                     .Append(engine::Tweens::Scale(*g, glm::vec3(1.2f * target), 0.1f).SetEase(engine::Ease::InOutSine))
                     .Append(engine::Tweens::Scale(*g, glm::vec3(target), 0.2f).SetEase(engine::Ease::InOutSine))
                     .SetLink(*this)
                     .OnComplete([finish = std::move(finish)] {
                         if (finish) finish();
                     });
}

void MonsterQv::CheckBreak() {
    // A monster without data has nothing left to need and counts as full.
    if (data && data->HasNeededItem()) {
        ChangeState(MonsterAnimationState::Hungry);
        return;
    }
    if (MonsterAnimatorQv* a = animator.Get()) a->Complete();
    TrapSfx::Play(completeSound);
    HideIcons();
    // The meal's own delay has already fired by now, so waitCall_ is free to hold this one.
    waitCall_ = engine::Tweens::DelayedCall(timeComplete, [this] { GoToBreak(); }).SetLink(*this);
}

void MonsterQv::GoToBreak() {
    HideIcons();
    ChangeState(MonsterAnimationState::Move);
    walk_ = MoveObjectQv::WorldPath(paths, false, false);
    backward_ = false;
    moveTween_.Kill();
    // With no points or no speed there is no walk to complete, so the attack starts from where the
    // monster stands.
    if (walk_.empty() || moveSpeed <= 0) {
        AttackDoor();
        return;
    }
    // Covers the first leg, from the current position to the first point; OnWaypoint sets the
    // heading for later legs.
    targetQ = MoverHeading::Toward(GetTransform().Position(), walk_.front(), true, targetQ);
    moveTween_ = engine::Tweens::Path(GetTransform(), walk_, moveSpeed, engine::PathType::Linear, 10)
                     .SetSpeedBased(true)
                     .SetEase(engine::Ease::Linear)
                     .SetLink(*this)
                     .OnWaypointChange([this](int index) { OnWaypoint(index); })
                     .OnComplete([this] { AttackDoor(); });
}

void MonsterQv::OnWaypoint(int index) {
    const int count = static_cast<int>(walk_.size());
    // The index comes from the tween and is used directly on walk_, so anything outside the list
    // is ignored.
    if (index < 0 || index >= count) return;
    const int next = MoverHeading::NextWaypoint(index, count, backward_);
    targetQ = MoverHeading::Toward(walk_[index], walk_[next], true, targetQ);
}

void MonsterQv::AttackDoor() {
    // Searched from the end, so the last filled point decides the facing for the blow even when
    // trailing entries are empty.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        if (*it) {
            targetQ = (*it)->Rotation();
            break;
        }
    }
    engine::Ref<BreakableObjectQv> target = door;
    // Holds a reference to the door instead of a pointer and resolves it when the blow lands,
    // which may be up to AttackTime after this call.
    auto hit = [target] {
        if (BreakableObjectQv* d = target.Get()) d->Break();
    };
    // The animator delivers the hit before the finish; without one, both run here at once in the
    // same order.
    if (MonsterAnimatorQv* a = animator.Get()) {
        a->Attack(hit, [this] { MoveToLastPoint(); });
    } else {
        hit();
        MoveToLastPoint();
    }
}

void MonsterQv::MoveToLastPoint() {
    engine::Transform* rest = lastPoint.Get();
    moveTween_.Kill();
    // Nowhere to go or no speed: the monster idles at the door.
    if (!rest || moveSpeed <= 0) {
        ChangeState(MonsterAnimationState::Idle);
        return;
    }
    ChangeState(MonsterAnimationState::Move);
    targetQ = MoverHeading::Toward(GetTransform().Position(), rest->Position(), true, targetQ);
    engine::Ref<engine::Transform> restRef = lastPoint;
    moveTween_ = engine::Tweens::Move(GetTransform(), rest->Position(), moveSpeed)
                     .SetSpeedBased(true)
                     .SetEase(engine::Ease::Linear)
                     .SetLink(*this)
                     .OnComplete([this, restRef] {
                         ChangeState(MonsterAnimationState::Idle);
                         // While walking it faces its direction of travel; only on arrival does it
                         // take up the rest point's own rotation.
                         if (engine::Transform* r = restRef.Get()) targetQ = r->Rotation();
                     });
}
