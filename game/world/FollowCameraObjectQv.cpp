/*
 * Start caches the main camera and LateUpdate looks it up again while the reference is empty;
 * without a camera the object keeps its rotation.
 */
#include "game/world/FollowCameraObjectQv.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void FollowCameraObjectQv::Start() {
    _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
}

void FollowCameraObjectQv::LateUpdate() {
    if (!_camera) _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    if (engine::Camera* c = _camera.Get()) GetTransform().SetRotation(c->GetTransform().Rotation());
}
