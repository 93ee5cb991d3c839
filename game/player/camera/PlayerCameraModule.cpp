#include "game/player/camera/PlayerCameraModule.h"

#include "engine/core/TypeRegistry.h"

void RegisterPlayerCameraTypes() {}
