/*
 * Poses a carried item's visible copy for the place it is in. BeHold and both Free overloads
 * reparent the object first and then apply the matching config, since the pose is relative to the
 * new parent. Attack is passed on to the attachments.
 */
#include "game/player/carry/ItemQv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/ItemDataZ.h"
#include "game/player/carry/ItemAttachmentQv.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/world/MovingCTransformQv.h"

void ItemQv::Fields(engine::FieldVisitor& v) {
    RecyclableObject::Fields(v);
    v("animalAnim", animalAnim);
    v("CarryType", CarryType);
    v("Slot", Slot);
    v("Data", Data);
    v("Mover", Mover);
    v("Replace", Replace);
    v("freeConfig", freeConfig);
    v("holdConfig", holdConfig);
    v("backPackConfig", backPackConfig);
    v("attachments", attachments);
}

void ItemQv::OnSpawn() {
    RecyclableObject::OnSpawn();
    engine::Tweens::KillTarget(&GetTransform());
    if (MovingCTransformQv* mover = Mover.Get()) {
        mover->movingTween.Kill();
        mover->rotateTween.Kill();
        mover->ResetGraphicScale();
    }
}

void ItemQv::BeHold(engine::Transform* anchorParent) {
    // A tween still running on this transform would overwrite the hold pose set below.
    engine::Tweens::KillTarget(&GetTransform());
    GetTransform().SetParent(anchorParent, false);
    holdConfig.ApplyTo(GetTransform());
    // BeHold runs again whenever the hand's slot changes, so an animal already in the carried
    // state is left alone.
    if (CharacterAnimatorQv* animal = animalAnim.Get();
        animal && animal->CurrentState != AnimationState::Carried) {
        animal->ChangeState(AnimationState::Carried);
    }
}

void ItemQv::Free(engine::Transform* anchor) {
    GetTransform().SetParent(anchor, false);
    freeConfig.ApplyTo(GetTransform());
}

void ItemQv::Free(const glm::vec3& position) {
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    engine::Transform& t = GetTransform();
    t.SetParent(gameplay ? &gameplay->GetTransform() : nullptr, false);
    // The offset is added in world axes: position (2, 0, 5) with freeConfig.Position (0, 0.5, 0)
    // lands at (2, 0.5, 5).
    t.SetPosition(position + freeConfig.Position);
    t.SetEulerAngles(freeConfig.Angle);
    t.SetLocalScale(freeConfig.Scale);
}

void ItemQv::SetConfig(const TransformConfigs& configs) {
    configs.ApplyTo(GetTransform());
}

void ItemQv::Attack(BossQv& boss) {
    for (auto& attachment : attachments) {
        if (ItemAttachmentQv* a = attachment.Get()) a->Attack(boss);
    }
}
