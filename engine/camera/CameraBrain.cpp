/*
 * Drives the real camera from whichever virtual camera is live. UpdateBrain asks the camera system
 * for that camera, has it compute its state, mixes in the stored old pose during a blend, and
 * passes the result to the transform and the FOV sink. The very first output is a cut, as there is
 * no earlier pose to blend from.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/CameraSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void CameraBrain::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("defaultBlendTime", defaultBlendTime);
    v("defaultBlendEase", defaultBlendEase);
    v("ignoreTimeScale", ignoreTimeScale);
}

void CameraBrain::OnEnable() {
    if (CameraSystem* s = CameraSystem::Current()) s->AddBrain(*this);
}

void CameraBrain::OnDisable() {
    if (CameraSystem* s = CameraSystem::Current()) s->RemoveBrain(*this);
}

void CameraBrain::UpdateBrain() {
    CameraSystem* system = CameraSystem::Current();
    if (!system) return;
    float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    VirtualCamera* live = system->LiveCamera();
    if (live != active_.Get()) {
        if (hasOutput_ && live && defaultBlendTime > 0) {
            // Starting from the last output, not from the old camera, keeps the picture steady
            // when the live camera changes again in mid-blend.
            from_ = output_;
            blending_ = true;
            blendElapsed_ = 0;
            dt = 0;  // the frame of the change still shows the old pose
        } else {
            blending_ = false;
        }
        active_ = Ref<VirtualCamera>(live);
    }
    // With no live camera the last pose stays, and a camera that appears later blends from it.
    if (!live) return;
    // Computed anew each frame, so a blend heads for where the new camera is now, even if it
    // moves.
    CameraState target = live->ComputeState(dt);
    if (blending_) {
        blendElapsed_ += dt;
        float t = std::clamp(blendElapsed_ / defaultBlendTime, 0.0f, 1.0f);
        if (t > 1 - 1e-5f) t = 1;  // summed frame steps fall a hair short
        float e = EaseValue(defaultBlendEase, t);
        output_.position = from_.position + (target.position - from_.position) * e;
        output_.rotation = glm::normalize(glm::slerp(from_.rotation, target.rotation, e));
        output_.fieldOfView = from_.fieldOfView + (target.fieldOfView - from_.fieldOfView) * e;
        if (t >= 1) blending_ = false;
    } else {
        output_ = target;
    }
    hasOutput_ = true;
    GetTransform().SetPositionAndRotation(output_.position, output_.rotation);
    if (fovSink_) fovSink_(output_.fieldOfView);
}

}  // namespace engine
