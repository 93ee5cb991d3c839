#include "game/GameModule.h"

#include "engine/EngineModules.h"
#include "engine/core/Runtime.h"

namespace game {

void RegisterGame(engine::Runtime& runtime) { engine::RegisterEngineModules(runtime); }

}  // namespace game
