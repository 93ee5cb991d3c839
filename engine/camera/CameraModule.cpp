/*
 * Registers the camera components by name and gives the runtime the CameraSystem that they look up
 * through CameraSystem::Current; a camera or brain enabled before that system exists is not
 * enrolled in it.
 */
#include <memory>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraCollider.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterCameraModule(Runtime& runtime) {
    TypeRegistry::RegisterComponent<VirtualCamera>("VirtualCamera");
    TypeRegistry::RegisterComponent<CameraNoise>("CameraNoise");
    TypeRegistry::RegisterComponent<CameraCollider>("CameraCollider");
    TypeRegistry::RegisterComponent<CameraBrain>("CameraBrain");
    runtime.Set(std::make_unique<CameraSystem>(runtime));
}

}  // namespace engine
