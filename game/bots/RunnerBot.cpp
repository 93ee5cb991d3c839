/*
 * Gives a parkour bot its character body: the ground and front probes, a random skin on
 * connecting, and the animation. Awake builds the layer mask that both probes use and hooks the
 * controller's jump callbacks. After that, Calculation derives the animator state and speed from
 * the bot's flags and its controller.
 */
#include "game/bots/RunnerBot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/bots/AgentController.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/SkinDataZ.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/graphic/CharacterModelQv.h"

namespace OruBot {

CharacterAnimatorQv* RunnerBot::Animator() const {
    // Looked up on each call instead of cached, since OnConnected can change the model.
    CharacterModelQv* model = graphic ? graphic->GetModel() : nullptr;
    return model ? model->Animator() : nullptr;
}

void RunnerBot::Fields(engine::FieldVisitor& v) {
    ParkourBot::Fields(v);
    v("graphic", graphic);
    v("groundCastRadius", groundCastRadius);
    v("groundCheckDistance", groundCheckDistance);
    v("frontCheckDistance", frontCheckDistance);
    v("groundLayers", groundLayers);
}

void RunnerBot::Awake() {
    ParkourBot::Awake();
    if (!graphic) graphic = GetGameObject().GetComponentInChildren<CharacterGraphicQv>(true);
    groundMask_ = 0;
    for (const std::string& name : groundLayers) {
        const int layer = engine::LayerMask::NameToLayer(name);
        // Each known layer adds one bit: layers 0 and 6 give 1 + 64 = 65. Negative results are
        // skipped because they cannot be used as a shift count.
        if (layer >= 0) groundMask_ |= 1 << layer;
    }
    if (AgentController* c = Controller()) {
        c->OnStartJump = [this](float) {
            if (CharacterAnimatorQv* a = Animator()) a->Jump();
        };
        c->OnFinishJump = [this] {
            if (CharacterAnimatorQv* a = Animator()) a->Landing(LandingType::Normal);
        };
    }
}

glm::vec3 RunnerBot::ProbeOrigin() const {
    return GetTransform().TransformPoint(glm::vec3(0, groundCastRadius, 0));
}

bool RunnerBot::CheckGround(engine::RaycastHit& hit, float extraDistance) {
    // With the default sizes and unit scale, a sphere of radius 0.2 starts 0.3 above the bot's
    // origin and travels 0.5 plus extraDistance. The smaller radius leaves a 0.1 gap under it at
    // the start, and the 0.01 floor keeps the radius positive.
    return engine::Physics::SphereCast(ProbeOrigin(), std::max(0.01f, groundCastRadius - 0.1f),
                                       glm::vec3(0, -1, 0),
                                       groundCastRadius + groundCheckDistance + extraDistance, hit,
                                       groundMask_, engine::QueryTriggers::Ignore);
}

bool RunnerBot::CheckFront(engine::RaycastHit& hit) {
    return engine::Physics::Raycast(ProbeOrigin(), GetTransform().Forward(),
                                    groundCastRadius + frontCheckDistance, hit, groundMask_,
                                    engine::QueryTriggers::Ignore);
}

void RunnerBot::OnConnected() {
    CharacterGraphicQv* g = graphic.Get();
    if (!g) return;
    DataManagerQv* data = DataManagerQv::Ins();
    if (data && data->ShopSkins) {
        const auto& skins = data->ShopSkins->Datas;
        // An empty skin list gives no index, and an entry that is not a skin fails the cast;
        // either way the current model stays on.
        if (auto index = engine::Random::Global().PickIndex(skins.size())) {
            if (auto skin = std::dynamic_pointer_cast<SkinDataZ>(skins[*index])) g->ChangeModel(skin);
        }
    }
    g->ToggleView(true);
    // Comes after ChangeModel so that Animator() returns the animator of the model now worn.
    if (CharacterAnimatorQv* a = Animator()) a->SwitchState(AnimationState::Locomotion);
}

void RunnerBot::Calculation() {
    CharacterAnimatorQv* a = Animator();
    if (!a) return;
    AnimationState wanted = AnimationState::Locomotion;
    const AgentController* c = Controller();
    // The order sets the priority: death wins over suiciding, which wins over a jump.
    if (!isAlive) {
        wanted = AnimationState::Dead;
    } else if (IsSuiciding) {
        wanted = IsFalling ? AnimationState::Falling : AnimationState::Locomotion;
    } else if (c && c->isJumping) {
        wanted = AnimationState::Falling;
    }
    if (a->CurrentState != wanted) a->ChangeState(wanted);
    // The animator eases towards the running speed: a new target every few frames is enough.
    if (++speedFrames_ < kSpeedEvery && !IsSuiciding) return;
    // Three calls return early and the fourth gets here; a suiciding bot gets here on every call.
    speedFrames_ = 0;
    float speed = 0;
    if (IsSuiciding) {
        speed = IsFalling ? 0.0f : 1.0f;
    } else if (c && isAlive) {
        // Full running speed is reached at 80 percent: 0.4 gives 0.5, while 0.8 and above give 1.
        speed = std::min(1.0f, c->SpeedPercent() * 1.25f);
    }
    // graphic needs no check of its own, as Animator() returns null without it.
    graphic->SetSpeed(speed);
}

void RunnerBot::Die() {
    ParkourBot::Die();
    if (CharacterAnimatorQv* a = Animator()) a->ChangeState(AnimationState::Dead);
}

}  // namespace OruBot
