/*
 * Keeps a character's wanted look (animation speed, vehicle, hat, view mode) in the holder, passes
 * each change on to the current model, and replays the stored values when the model is swapped.
 * Because this state lives here and not in the pooled model, the setters also work while there is
 * no model, and the next successful ChangeModel applies what they stored. The vehicle's timer
 * belongs to the holder too, so a skin change neither restarts nor cancels it. Turning is
 * independent of the model: it acts on the holder's own transform.
 */
#include "game/player/graphic/CharacterGraphicQv.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/FootGrounder.h"
#include "engine/tween/Tweens.h"
#include "game/data/HatDataZ.h"
#include "game/data/SkinDataZ.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterModelQv.h"
#include "game/player/graphic/HatManagerQv.h"
#include "game/util/PoolObjects.h"

namespace {
constexpr float kRotateToTime = 0.5f;
}

void CharacterGraphicQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("rotationSpeed", rotationSpeed);
    v("main", main);
    v("GrounderIk", GrounderIk);
    v("Model", Model);
    v("isTps", isTps);
}

void CharacterGraphicQv::Awake() {
    if (!main) main = &GetTransform();
    if (!GrounderIk) GrounderIk = GetComponentInChildren<engine::FootGrounder>(true);
    if (!Model) Model = GetComponentInChildren<CharacterModelQv>(true);
    // Starting the wanted facing at the present one keeps an UpdateRotation that comes before any
    // target from turning the character toward the identity rotation.
    targetRotation = GetTransform().Rotation();
}

void CharacterGraphicQv::OnDestroy() {
    // The delayed call captures this, so it must not outlive the holder.
    removeVehicleCall_.Kill();
    rotateTween.Kill();
}

CharacterModelQv* CharacterGraphicQv::ChangeModel(const std::shared_ptr<SkinDataZ>& skin) {
    if (!skin) {
        engine::Log::Warning("CharacterGraphicQv: ChangeModel without a skin; the model stays");
        return Model.Get();
    }
    return ChangeModel(*skin);
}

CharacterModelQv* CharacterGraphicQv::ChangeModel(const SkinDataZ& skin) {
    auto* pool = KeloExtension::PoolObjects::Ins();
    if (!skin.ModelTemplate || !pool) {
        engine::Log::Warning("CharacterGraphicQv: skin '" + skin.ID +
                             "' has no model template; the model stays");
        return Model.Get();
    }
    // The reference is cleared before the event, so OnDestroyOldModel handlers find GetModel()
    // null. If the spawn below then fails, the holder is left without a model but keeps its stored
    // state for the next ChangeModel.
    if (CharacterModelQv* old = Model.Get()) {
        Model.Reset();
        old->Recycle();
        OnDestroyOldModel.Raise();
    }
    CharacterModelQv* model = pool->Spawn<CharacterModelQv>(skin.ModelTemplate, main.Get());
    if (!model) {
        engine::Log::Error("CharacterGraphicQv: the model template of skin '" + skin.ID +
                           "' has no CharacterModelQv");
        return nullptr;
    }
    model->GetTransform().SetLocalScale(glm::vec3(1));
    Model = model;
    if (auto* a = model->Animator()) a->SetSpeed(speed);
    if (CurrentVehicle) model->SetVehicle(CurrentVehicle);
    if (CurrentHat) {
        if (auto* hats = model->GetComponent<HatManagerQv>()) hats->ChangeHat(*CurrentHat);
    }
    model->ToggleGraphic(isTps);
    OnChangeModel.Raise(model);
    return model;
}

void CharacterGraphicQv::SetRotation(const glm::quat& rotation) {
    targetRotation = rotation;
    GetTransform().SetRotation(rotation);
}

void CharacterGraphicQv::UpdateRotation() {
    // With rotationSpeed 10 and a frame of 0.02 s, t is 0.2, a fifth of the remaining turn. From
    // 0.1 s upward it is capped at 1, so a long frame lands on the target and does not overshoot
    // it.
    const float t = std::clamp(rotationSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    engine::Transform& tr = GetTransform();
    tr.SetRotation(glm::slerp(tr.Rotation(), targetRotation, t));
}

void CharacterGraphicQv::RotateTo(const glm::quat& rotation) {
    targetRotation = rotation;
    rotateTween.Kill();
    rotateTween = engine::Tweens::Rotate(GetTransform(), rotation, kRotateToTime);
}

void CharacterGraphicQv::SetSpeed(float value) {
    speed = value;
    if (CharacterModelQv* m = Model.Get()) {
        if (auto* a = m->Animator()) a->SetSpeed(value);
    }
}

void CharacterGraphicQv::SetVehicle(const std::shared_ptr<VehicleDataZ>& vehicle) {
    if (!vehicle) {
        RemoveVehicle();
        return;
    }
    // Handlers of OnEquipVehicle run while CurrentVehicle still holds the previous vehicle; those
    // of OnToggleFly run once the new one is stored and passed to the model.
    OnEquipVehicle.Raise(vehicle);
    // The new vehicle was paid for: it keeps its whole time, whatever ran before it.
    removeVehicleCall_.Kill();
    removeVehicleCall_ = engine::Tweens::DelayedCall(
        static_cast<float>(vehicle->TimeUse), [this] { RemoveVehicle(); }, true);
    removeVehicleCall_.SetLink(GetGameObject());
    CurrentVehicle = vehicle;
    if (CharacterModelQv* m = Model.Get()) m->SetVehicle(vehicle);
    OnToggleFly.Raise(vehicle->IsFly);
}

// Also the callback of the vehicle's timer. OnToggleFly(false) is raised even when no vehicle was
// equipped.
void CharacterGraphicQv::RemoveVehicle() {
    removeVehicleCall_.Kill();
    CurrentVehicle.reset();
    if (CharacterModelQv* m = Model.Get()) m->RemoveVehicle();
    OnToggleFly.Raise(false);
}

void CharacterGraphicQv::ToggleView(bool value) {
    isTps = value;
    if (CharacterModelQv* m = Model.Get()) m->ToggleGraphic(value);
}

void CharacterGraphicQv::ChangeHat(const std::shared_ptr<HatDataZ>& hat) {
    CurrentHat = hat;
    CharacterModelQv* m = Model.Get();
    auto* hats = m ? m->GetComponent<HatManagerQv>() : nullptr;
    if (!hats) return;
    if (hat) {
        hats->ChangeHat(*hat);
    } else {
        hats->RemoveHat();
    }
}
