/*
 * Fires rockets from a fixed spot at the player in its area. The area's events set and clear
 * PlayerP, and Update calls Attack each frame, which launches when the target can be hit and the
 * delayer agrees. Launch turns the body at once but leaves the rocket to a callback, run by the
 * attack animation or directly when there is no animator.
 */
#include "game/enemies/bosses/GooBossQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/bosses/RocketGooBulletQv.h"
#include "game/enemies/monsters/MonsterAnimatorQv.h"
#include "game/player/PlayerQv.h"
#include "game/util/PoolObjects.h"
#include "game/world/AuthoringLog.h"
#include "game/world/MoverHeading.h"
#include "game/world/PlayerTriggerAreaQv.h"
#include "game/world/TrapSfx.h"

void GooBossQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("areaTrigger", areaTrigger);
    v("launchPoint", launchPoint);
    v("bossBody", bossBody);
    v("launchDelay", launchDelayer.timeDelay);
    v("bulletTemplate", bulletTemplate);
    v("launchSound", launchSound);
    v("monsterAnimator", monsterAnimator);
}

void GooBossQv::Start() {
    if (!areaTrigger || !bulletTemplate || !launchPoint)
        LogAuthoringError(*this, "needs its areaTrigger, launchPoint and bulletTemplate to fight");
    if (PlayerTriggerAreaQv* area = areaTrigger.Get()) {
        enter_ = area->OnTriggerPlayerEnter.Subscribe([this](PlayerQv& p) { TriggerEnterPlayer(p); });
        exit_ = area->OnTriggerPlayerExit.Subscribe([this](PlayerQv& p) { TriggerExitPlayer(p); });
    }
    revive_ = PlayerQv::OnRevive.Subscribe([this] { OnRevive(); });
}

void GooBossQv::OnDestroy() {
    // The handlers capture this, and the area and the static revive event can outlive the boss, so
    // the subscriptions must end here.
    enter_.Reset();
    exit_.Reset();
    revive_.Reset();
}

bool GooBossQv::CanAttack() const {
    const PlayerQv* p = PlayerP.Get();
    return p && !p->IsInvincible && p->IsAlive;
}

void GooBossQv::Update() {
    Attack();
    // Developer key: rapid fire.
    if (engine::Input::GetKeyDown(engine::Key::R)) launchDelayer.SetTimeDelay(0.2f);
}

void GooBossQv::Attack() {
    // CanAttack comes first: the delayer is not called without a valid target, and PlayerP is
    // known to be set when it is dereferenced.
    if (CanAttack() && launchDelayer.Call()) Launch(*PlayerP.Get());
}

void GooBossQv::Launch(PlayerQv& player) {
    if (engine::Transform* body = bossBody.Get()) {
        body->SetRotation(MoverHeading::Toward(body->Position(), player.GetTransform().Position(), true,
                                               body->Rotation()));
    }
    // Held as a Ref because the blow comes later in the animation, when the player may be gone.
    // The area is not checked again, so a player who steps out after the attack began is still
    // fired at.
    engine::Ref<PlayerQv> target(&player);
    auto hit = [this, target] {
        PlayerQv* p = target.Get();
        engine::Transform* from = launchPoint.Get();
        auto* pools = KeloExtension::PoolObjects::Ins();
        // If one of these is missing at the blow, the attack ends without a rocket or a sound.
        if (!p || !from || !pools) return;
        auto* rocket = pools->Spawn<RocketGooBulletQv>(bulletTemplate, from->Position());
        if (!rocket) return;
        // The rocket reads the player's position in this call, so it aims at where the player
        // stands at the blow, not at the start of the animation.
        rocket->Launch(*p, *from);
        TrapSfx::Play(launchSound);
    };
    auto finish = [this] {
        if (MonsterAnimatorQv* a = monsterAnimator.Get()) a->ChangeState(MonsterAnimationState::Idle);
    };
    if (MonsterAnimatorQv* a = monsterAnimator.Get()) {
        a->Attack(hit, finish);
    } else {
        hit();
    }
}

void GooBossQv::TriggerEnterPlayer(PlayerQv& player) {
    PlayerP = engine::Ref<PlayerQv>(&player);
}

void GooBossQv::TriggerExitPlayer(PlayerQv& /*player*/) {
    PlayerP.Reset();
}

void GooBossQv::OnRevive() {
    // The link ties the half-second turn to this boss, so the tween does not go on moving the body
    // after the boss is gone.
    if (engine::Transform* body = bossBody.Get())
        engine::Tweens::Rotate(*body, glm::vec3(0, 180, 0), 0.5f).SetLink(*this);
}
