#include "game/player/input/PlayerInputModule.h"

#include "engine/core/TypeRegistry.h"

void RegisterPlayerInputTypes() {}
