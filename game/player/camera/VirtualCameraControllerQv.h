#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/util/Singleton.h"

namespace engine {
class CameraBrain;
class CameraCollider;
class CameraNoise;
class Transform;
class VirtualCamera;
}  // namespace engine

// The game's front to the virtual cameras of the camera rig: one of `cameras` is live at a time; a smooth
// change of target switches to the next camera so that the brain on the scene camera blends from the old view
// to the new. Also sets follow distance and field of view for every camera, switches collision avoidance and
// shakes the live camera. Scene singleton. When created it also takes AppManagerQv's follow-distance hook and
// feeds the brain's blended field of view to the render camera on the brain's object.
class VirtualCameraControllerQv : public KeloExtension::Singleton<VirtualCameraControllerQv> {
public:
    void Fields(engine::FieldVisitor& v) override;
    // Field of view from the setting, and follows its changes.
    void Start() override;
    // Watches the player's falls: one toward dead ground, already fallDrop below the last ground
    // it stood on, leaves the camera where it is (no follow, no look), so the player drops out
    // of sight; the camera follows again on the next SetCameraFollow (revive, replay, teleport)
    // or when the player, still alive, stands or flies again.
    void Update() override;
    void OnDestroy() override;

    // If `switchCam`, SwitchCamera first; then the live camera follows and looks at `target`.
    // Ends a stop at a fall.
    void SetCameraFollow(engine::Transform* target, bool switchCam);
    // The camera stands still over a deadly fall.
    bool IsStoppedAtFall() const { return fallTarget_.Get() != nullptr; }
    // The next camera (wrapping) becomes the live one; the brain blends over its default blend time. With one
    // camera the same camera is re-enabled and nothing blends.
    void SwitchCamera();
    bool IsFollowing(const engine::Transform* target) const;
    // Every camera keeps `distance` [units] from its follow target.
    void SetFollowDistance(float distance);
    // Follow distance of the view the player's rotator is in (the saved choice when there is no rotator).
    // The view in use, not the saved one: after a first-person death has switched the player to third
    // person, the first-person distance would put the camera inside the body.
    void ResetBaseViewDistance();
    // Every camera's vertical field of view [degrees].
    void SetFOV(float value);
    // Field of view at setting `percent` (0..1): minFOV .. maxFOV.
    void UpdateFovSetting(float percent);
    // Collision avoidance on (third person) or off (first person).
    void ToggleCollider(bool value);
    // Noise on the live camera at bigShakeMagnitude, fading out after `bigShakeDuration` seconds of game
    // time.
    void CameraBigShake(float bigShakeDuration);
    void CameraSmallShake();
    // Fades the last shaken camera's noise to zero over 1 s.
    void ResetNoise();
    // The brain's default blend time [s] (0 without a brain).
    float TimeChangeCamera() const;

    engine::VirtualCamera* CurrentCamera() const { return currentCamera.Get(); }
    int CurrentCameraIndex() const { return currentCameraIndex; }
    engine::CameraBrain* MainCamera() const { return mainCamera.Get(); }

    std::vector<engine::Ref<engine::VirtualCamera>> cameras;
    float minFOV = 50;
    float maxFOV = 80;
    float bigShakeMagnitude = 3;
    float smallShakeMagnitude = 1;
    float smallShakeDuration = 0.3f;
    float fallDrop = 2.5f;  // [m] below the last ground before a deadly fall stops the camera
    engine::Ref<engine::CameraNoise> channelPerlin;
    engine::Ref<engine::CameraBrain> mainCamera;  // found in the scene when not authored
    engine::Ref<engine::VirtualCamera> currentCamera;
    int currentCameraIndex = 0;
    std::vector<engine::Ref<engine::CameraCollider>> colliders;

protected:
    void SetUp() override;

private:
    void Shake(float magnitude, float duration);
    engine::Subscription fovSub_, fallWarningSub_;
    bool fallWarned_ = false;  // the player's dead-ground warning since the last Update
    float groundY_ = 0;        // height of the last ground the player stood on [m]
    engine::Ref<engine::Transform> fallTarget_;  // what the camera followed before it stopped
    engine::Tween noiseDelay_;
    engine::Tween noiseFade_;
};
