#include "game/world/WorldModule.h"

#include "engine/core/TypeRegistry.h"

void RegisterWorldTypes() {}
