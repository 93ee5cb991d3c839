/*
 * Hands this object's transform to the camera controller as follow and look-at target; without a
 * controller only the log line remains.
 */
#include "game/player/camera/CameraPreviewPointQv.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/player/camera/VirtualCameraControllerQv.h"

void CameraPreviewPointQv::Start() {
    engine::Log::Debug("Preview");
    if (auto* controller = VirtualCameraControllerQv::Ins())
        controller->SetCameraFollow(&GetTransform(), false);
}
