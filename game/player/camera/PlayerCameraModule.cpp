/*
 * Pairs five camera component classes with string keys in the engine's type registry. The keys are
 * plain literals, so renaming a class leaves its key as it was; a new camera component needs its
 * own line here.
 */
#include "game/player/camera/PlayerCameraModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/camera/CameraPreviewPointQv.h"
#include "game/player/camera/CameraViewGroupQv.h"
#include "game/player/camera/CameraViewPointQv.h"
#include "game/player/camera/RotatorQv.h"
#include "game/player/camera/VirtualCameraControllerQv.h"

void RegisterPlayerCameraTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<RotatorQv>("RotatorQv");
    TypeRegistry::RegisterComponent<VirtualCameraControllerQv>("VirtualCameraControllerQv");
    TypeRegistry::RegisterComponent<CameraViewPointQv>("CameraViewPointQv");
    TypeRegistry::RegisterComponent<CameraViewGroupQv>("CameraViewGroupQv");
    TypeRegistry::RegisterComponent<CameraPreviewPointQv>("CameraPreviewPointQv");
}
