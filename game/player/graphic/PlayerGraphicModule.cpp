#include "game/player/graphic/PlayerGraphicModule.h"

#include "engine/core/TypeRegistry.h"

void RegisterPlayerGraphicTypes() {}
