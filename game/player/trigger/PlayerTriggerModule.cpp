#include "game/player/trigger/PlayerTriggerModule.h"

#include "engine/core/TypeRegistry.h"

void RegisterPlayerTriggerTypes() {}
