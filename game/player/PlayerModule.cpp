#include "game/player/PlayerModule.h"

#include "engine/core/TypeRegistry.h"

void RegisterPlayerTypes() {}
