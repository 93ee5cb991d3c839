/*
 * Keeps one virtual camera of the rig enabled at a time and passes follow target, distance, field
 * of view, collision avoidance and shake on to it or to the whole list. SetUp builds the camera
 * and collider lists that the other methods loop over, Start ties the field of view to the saved
 * setting, and Update stops the live camera during a deadly fall. The shared state is
 * currentCamera with its index, plus fallTarget_, which holds a target only while the camera is
 * stopped. SetCameraFollow clears that stop, whether it is called from outside or by Update once
 * the player stands again.
 */
#include "game/player/camera/VirtualCameraControllerQv.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/app/AppManagerQv.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/GameplayManagerQv.h"
#include "game/data/DataManagerQv.h"
#include "game/player/PlayerQv.h"
#include "game/player/camera/RotatorQv.h"

void VirtualCameraControllerQv::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v("cameras", cameras);
    v("minFOV", minFOV);
    v("maxFOV", maxFOV);
    v("bigShakeMagnitude", bigShakeMagnitude);
    v("smallShakeMagnitude", smallShakeMagnitude);
    v("smallShakeDuration", smallShakeDuration);
    v("fallDrop", fallDrop);
    v("mainCamera", mainCamera);
}

void VirtualCameraControllerQv::SetUp() {
    // Dead references go first, so a list of nothing but empty slots falls back to the child
    // search, and the loops below can use each entry without a check.
    std::erase_if(cameras, [](const engine::Ref<engine::VirtualCamera>& c) { return !c; });
    if (cameras.empty()) {
        for (auto* c : GetGameObject().GetComponentsInChildren<engine::VirtualCamera>(true))
            cameras.emplace_back(c);
    }
    if (!mainCamera) mainCamera = engine::Runtime::Current().FindObjectOfType<engine::CameraBrain>(true);
    if (!mainCamera) engine::Log::Warning("VirtualCameraControllerQv: no camera brain in the scene");
    // The brain blends the field of view; the lens on its object shows it.
    if (engine::CameraBrain* brain = mainCamera.Get()) {
        if (auto* lens = brain->GetComponent<engine::Camera>()) {
            // The sink holds a Ref instead of the raw pointer, so it writes nothing once the
            // render camera has been destroyed.
            engine::Ref<engine::Camera> ref(lens);
            brain->SetFovSink([ref](float fov) {
                if (ref) ref->fieldOfView = fov;
            });
        }
    }
    colliders.clear();
    for (auto* c : GetGameObject().GetComponentsInChildren<engine::CameraCollider>(true))
        colliders.emplace_back(c);
    currentCameraIndex = 0;
    currentCamera = cameras.empty() ? engine::Ref<engine::VirtualCamera>() : cameras[0];
    // All cameras are switched off before the first is switched on, so the enabled flags set in
    // the scene do not matter and cameras[0] alone starts live.
    for (auto& c : cameras) c->SetEnabled(false);
    if (currentCamera) currentCamera->SetEnabled(true);
    // The start-up pulls the camera in before the home scene loads.
    AppManagerQv::SetCameraFollowDistance = [](float distance) {
        // Ins() is asked at each call and `this` is not captured, so the hook does nothing while
        // there is no controller.
        if (auto* controller = Ins()) controller->SetFollowDistance(distance);
    };
}

void VirtualCameraControllerQv::Start() {
    // The saved value is applied at once, so the cameras do not wait for the first change of the
    // setting.
    UpdateFovSetting(DataManagerQv::FOVSeting());
    fovSub_ = DataManagerQv::OnChangeFOV.Subscribe([this](float p) { UpdateFovSetting(p); });
    // The handler just raises a flag; Update decides, because it has the player's height and
    // ground state at hand.
    fallWarningSub_ = PlayerQv::OnHitTrapGround.Subscribe([this] { fallWarned_ = true; });
}

void VirtualCameraControllerQv::Update() {
    // Read and cleared ahead of every early return, so a warning counts for one Update and an old
    // one cannot stop the camera in a later fall.
    const bool warned = fallWarned_;
    fallWarned_ = false;
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    PlayerQv* player = gameplay ? gameplay->player.Get() : nullptr;
    if (!player) return;
    const float y = player->GetTransform().Position().y;
    if (player->IsAlive && player->IsGrounded()) {
        groundY_ = y;
        // Resumes on the same camera, without a switch. The raw pointer is taken before the call,
        // which matters because SetCameraFollow empties fallTarget_ first.
        if (fallTarget_) SetCameraFollow(fallTarget_.Get(), false);
        return;
    }
    engine::VirtualCamera* cam = currentCamera.Get();
    // With the last ground at 10 and fallDrop 2.5, the camera goes on following at 7.6 and stops
    // at 7.5 or lower, if a warning came since the last Update. A camera already stopped, or one
    // with no target, is left alone, as there would be nothing new to save for the resume.
    if (!warned || fallTarget_ || !cam || !cam->Follow() || y > groundY_ - fallDrop) return;
    // The camera keeps the pose it has now: the player falls out of the picture, into the fog.
    fallTarget_ = engine::Ref<engine::Transform>(cam->Follow());
    cam->SetFollow(nullptr);
    cam->SetLookAt(nullptr);
}

void VirtualCameraControllerQv::OnDestroy() {
    fovSub_.Reset();
    fallWarningSub_.Reset();
    // The delayed call captures `this`, so it must not fire after the controller is gone.
    noiseDelay_.Kill();
    noiseFade_.Kill();
    Singleton::OnDestroy();
}

// The switch comes before the target is set, so the new camera receives the target while the old
// one keeps its own, and with it the view that the blend starts from.
void VirtualCameraControllerQv::SetCameraFollow(engine::Transform* target, bool switchCam) {
    fallTarget_ = engine::Ref<engine::Transform>();
    if (switchCam) SwitchCamera();
    if (engine::VirtualCamera* cam = currentCamera.Get()) {
        cam->SetFollow(target);
        cam->SetLookAt(target);
    }
}

void VirtualCameraControllerQv::SwitchCamera() {
    if (cameras.empty()) return;
    if (engine::VirtualCamera* old = currentCamera.Get()) old->SetEnabled(false);
    // With three cameras, index 2 gives (2 + 1) % 3 = 0; with one camera the index stays 0.
    currentCameraIndex = (currentCameraIndex + 1) % static_cast<int>(cameras.size());
    currentCamera = cameras[static_cast<size_t>(currentCameraIndex)];
    if (engine::VirtualCamera* cam = currentCamera.Get()) cam->SetEnabled(true);
}

bool VirtualCameraControllerQv::IsFollowing(const engine::Transform* target) const {
    const engine::VirtualCamera* cam = currentCamera.Get();
    // The check of `target` matters after a stop at a fall: Follow() is null then, and a null
    // argument would otherwise count as followed.
    return cam && target && cam->Follow() == target;
}

void VirtualCameraControllerQv::SetFollowDistance(float distance) {
    // The idle cameras get the distance too, so the next SwitchCamera does not bring back an old
    // one.
    for (auto& c : cameras) {
        if (c) c->cameraDistance = distance;
    }
}

void VirtualCameraControllerQv::ResetBaseViewDistance() {
    auto* gm = GameplayManagerQv::Ins();
    const GameConfigsZ* configs = gm ? gm->Configs() : nullptr;
    if (!configs) return;
    // The rotator switches with the player's view, so it knows the view in use.
    RotatorQv* rotator = nullptr;
    if (engine::GameObject* player = gm->PlayerObject())
        rotator = player->GetComponentInChildren<RotatorQv>(true);
    // The player's own rotator comes first, then one found anywhere in the scene, and the saved
    // choice is the last resort.
    if (!rotator) rotator = engine::Runtime::Current().FindObjectOfType<RotatorQv>();
    bool isTps = rotator ? rotator->isTPS : DataManagerQv::IsTPS();
    SetFollowDistance(configs->View(isTps).CameraDistance);
}

void VirtualCameraControllerQv::SetFOV(float value) {
    for (auto& c : cameras) {
        if (c) c->fieldOfView = value;
    }
}

void VirtualCameraControllerQv::UpdateFovSetting(float percent) {
    // Linear and not clamped: with 50 and 80, a percent of 0.5 gives 65 degrees, and 1.2 would
    // give 86.
    SetFOV(minFOV + (maxFOV - minFOV) * percent);
}

void VirtualCameraControllerQv::ToggleCollider(bool value) {
    // Reaches the colliders gathered in SetUp; one added to the rig later is not switched.
    for (auto& c : colliders) {
        if (c) c->SetEnabled(value);
    }
}

void VirtualCameraControllerQv::Shake(float magnitude, float duration) {
    engine::VirtualCamera* cam = currentCamera.Get();
    engine::CameraNoise* noise = cam ? cam->GetComponent<engine::CameraNoise>() : nullptr;
    if (!noise) return;
    // A new shake replaces the running one. If the old delay were left alive, it would start
    // fading the new noise too early. When the live camera has no noise component, the return
    // above leaves a running shake as it is.
    noiseFade_.Kill();
    noiseDelay_.Kill();
    // A fade of the camera shaken before must not be left half-way.
    if (engine::CameraNoise* previous = channelPerlin.Get(); previous && previous != noise)
        previous->amplitudeGain = 0;
    channelPerlin = engine::Ref<engine::CameraNoise>(noise);
    noise->amplitudeGain = magnitude;
    // The magnitude holds for `duration`, then ResetNoise takes 1 s to fade it, so a 0.3 s shake
    // is gone after about 1.3 s.
    noiseDelay_ = engine::Tweens::DelayedCall(
                      duration, [this] { ResetNoise(); }, false)
                      .SetLink(*this);
}

void VirtualCameraControllerQv::CameraBigShake(float bigShakeDuration) {
    Shake(bigShakeMagnitude, bigShakeDuration);
}

void VirtualCameraControllerQv::CameraSmallShake() {
    Shake(smallShakeMagnitude, smallShakeDuration);
}

void VirtualCameraControllerQv::ResetNoise() {
    // Works on the camera that was shaken, not on the live one, since SwitchCamera may have run in
    // between. The fade starts from whatever gain is set at that moment.
    engine::CameraNoise* noise = channelPerlin.Get();
    if (!noise) return;
    noiseFade_.Kill();
    engine::Ref<engine::CameraNoise> ref(noise);
    noiseFade_ = engine::Tweens::To([ref] { return ref ? ref->amplitudeGain : 0.0f; },
                                    [ref](float g) {
                                        if (ref) ref->amplitudeGain = g;
                                    },
                                    0.0f, 1.0f)
                     .SetLink(*this);
}

float VirtualCameraControllerQv::TimeChangeCamera() const {
    return mainCamera ? mainCamera->defaultBlendTime : 0.0f;
}
