#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// A billboard: takes the main camera's rotation once per frame (labels and sprites over world
// objects). The camera rig places the camera after LateUpdate, so this follows it a frame late,
// which a label facing the viewer does not show.
class FollowCameraObjectQv : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

    engine::Ref<engine::Camera> _camera;
};
