/*
 * Registers six component types with the engine's type registry, each under a string equal to its
 * class name.
 */
#include "game/enemies/EnemiesModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/BomberBotQv.h"
#include "game/enemies/BlockPopupAreaQv.h"
#include "game/enemies/BotReadyArea.h"
#include "game/enemies/PoliceBotQv.h"
#include "game/enemies/PrisonParkourAreaQv.h"
#include "game/enemies/ViewBotFaceTriggerQv.h"

void RegisterEnemiesTypes() {
    using engine::TypeRegistry;
    // TrapBotQv has pure virtual methods and cannot be created itself, so only its concrete
    // subclass BomberBotQv is in this list.
    TypeRegistry::RegisterComponent<PoliceBotQv>("PoliceBotQv");
    TypeRegistry::RegisterComponent<BomberBotQv>("BomberBotQv");
    TypeRegistry::RegisterComponent<ViewBotFaceTriggerQv>("ViewBotFaceTriggerQv");
    TypeRegistry::RegisterComponent<BotReadyArea>("BotReadyArea");
    TypeRegistry::RegisterComponent<PrisonParkourAreaQv>("PrisonParkourAreaQv");
    TypeRegistry::RegisterComponent<BlockPopupAreaQv>("BlockPopupAreaQv");
}
