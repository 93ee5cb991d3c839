#pragma once

#include <functional>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// On the real camera's object ("CameraBrain"): each frame (stage 8, after LateUpdate) it takes
// the live virtual camera's state and writes it to its own transform, and hands the field of
// view to the FOV sink (the renderer's camera). When the live camera changes it blends from the
// pose it showed at that moment to the new camera over defaultBlendTime seconds with
// defaultBlendEase; the frame of the change shows the old pose, and defaultBlendTime seconds
// later the new camera exactly. A blend time of 0 cuts.
class CameraBrain final : public Component {
public:
    float defaultBlendTime = 2;  // seconds
    Ease defaultBlendEase = Ease::InOutQuad;
    bool ignoreTimeScale = false;  // blend and noise on real time

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Receives the blended field of view each frame (wired to the render camera).
    void SetFovSink(std::function<void(float)> sink) { fovSink_ = std::move(sink); }
    float FieldOfView() const { return output_.fieldOfView; }
    const CameraState& Output() const { return output_; }
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }

    // One frame of work (called by the camera system).
    void UpdateBrain();

private:
    Ref<VirtualCamera> active_;
    CameraState output_;
    CameraState from_;
    bool hasOutput_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0;
    std::function<void(float)> fovSink_;
};

}  // namespace engine
