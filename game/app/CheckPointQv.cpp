/*
 * Turns the player's first touch of a locked room's marker into progress and feedback. Reach
 * stores the progress, plays the effects, changes the look through Toggle and raises OnReachRoom
 * last, so listeners find this marker already updated. Start uses the same Toggle to show the
 * saved state.
 */
#include "game/app/CheckPointQv.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/data/RoomDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/audio/Vibrator.h"

void CheckPointQv::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v("Data", Data);
    v("StartPoint", StartPoint);
    v("animator", animator);
    v("effect", effect);
    v("offEffect", offEffect);
    v("sound", sound);
    v("changeMat", changeMat);
    v("unlockCheckPoint", unlockCheckPoint);
    v("lockCheckPoint", lockCheckPoint);
    v("onGroup", onGroup);
    v("offGroup", offGroup);
    v("main", main);
    v("rotateMain", rotateMain);
}

void CheckPointQv::Start() {
    Toggle(Data && Data->IsUnlocked());
}

void CheckPointQv::OnPlayerEnter(PlayerQv&) {
    Reach();
}

void CheckPointQv::Reach() {
    if (!Data || Data->IsUnlocked()) return;
    KeloExtension::Vibrator::SoftVibrate();
    Data->Reach();
    if (auto* e = effect.Get()) e->Play();
    if (sound) {
        if (auto* audio = KeloExtension::Audio::AudioManager::Ins()) audio->PlaySFX(sound);
    }
    // The lambda captures nothing, so it does not depend on this checkpoint still existing, and
    // the hook is read when the delay ends rather than at the touch.
    engine::Tweens::DelayedCall(ScreenDelay, [] {
        if (OpenCheckPointScreen) OpenCheckPointScreen();
    });
    Toggle(true);
    // A missing count reads as 0, so the first checkpoint reached saves 1.
    KeloExtension::SaveExtension::SetInt(CHECK_POINT_COUNT,
                                         KeloExtension::SaveExtension::GetInt(CHECK_POINT_COUNT, 0) + 1);
    // The event passes a reference; this copy keeps the room data alive while listeners run, even
    // if Data changes.
    std::shared_ptr<RoomDataZ> reached = Data;
    OnReachRoom.Raise(reached);
}

void CheckPointQv::Toggle(bool toggle) {
    if (!animator) return;
    for (auto& ref : changeMat) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        if (auto* renderer = go->GetComponent<engine::MeshRenderer>())
            renderer->SetMaterial(toggle ? unlockCheckPoint : lockCheckPoint);
    }
    if (auto* off = offEffect.Get()) off->GetGameObject().SetActive(!toggle);
    animator->SetBool("Unlocked", toggle);
}

bool CheckPointQv::IsMine(const RoomDataZ& data) const {
    return IsMine(data.ID);
}

bool CheckPointQv::IsMine(const std::string& roomID) const {
    return Data && Data->ID == roomID;
}
