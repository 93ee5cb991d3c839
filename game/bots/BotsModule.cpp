/*
 * Connects the bots' C++ classes to the engine by string name: the components, one asset type and
 * one content check, all from a single function. It only registers; it creates no component and
 * keeps no state of its own.
 */
#include "game/bots/BotsModule.h"

#include "engine/core/ContentChecks.h"
#include "engine/core/TypeRegistry.h"
#include "game/bots/AgentController.h"
#include "game/bots/AreaChecks.h"
#include "game/bots/AreaPointGroup.h"
#include "game/bots/BotBoostSpeed.h"
#include "game/bots/BotMovePointQv.h"
#include "game/bots/BotSuicidePoint.h"
#include "game/bots/EditorMarkers.h"
#include "game/bots/NameDatas.h"
#include "game/bots/NavmeshAgentCControllerQv.h"
#include "game/bots/OffMeshLinkExtension.h"
#include "game/bots/ParkourArea.h"
#include "game/bots/ParkourAreaManager.h"
#include "game/bots/RunnerBot.h"

void RegisterBotsTypes() {
    using engine::TypeRegistry;
    // Each string is a literal apart from the class name and leaves out the namespace, so
    // OruBot::AgentController goes in as plain "AgentController", and renaming a class does not
    // change its registered name.
    TypeRegistry::RegisterComponent<NavmeshAgentCControllerQv>("NavmeshAgentCControllerQv");
    TypeRegistry::RegisterComponent<BotMovePointQv>("BotMovePointQv");
    TypeRegistry::RegisterComponent<OruBot::AgentController>("AgentController");
    TypeRegistry::RegisterComponent<OruBot::OffMeshLinkExtension>("OffMeshLinkExtension");
    TypeRegistry::RegisterComponent<OruBot::BotBoostSpeed>("BotBoostSpeed");
    TypeRegistry::RegisterComponent<OruBot::NM_Link_Placer>("NM_Link_Placer");
    TypeRegistry::RegisterComponent<OruBot::AreaEditorObject>("AreaEditorObject");
    TypeRegistry::RegisterComponent<OruBot::ParkourArea>("ParkourArea");
    TypeRegistry::RegisterComponent<OruBot::AreaPointGroup>("AreaPointGroup");
    TypeRegistry::RegisterComponent<OruBot::BotSuicidePoint>("BotSuicidePoint");
    TypeRegistry::RegisterComponent<OruBot::ParkourAreaManager>("ParkourAreaManager");
    TypeRegistry::RegisterComponent<OruBot::RunnerBot>("RunnerBot");
    TypeRegistry::RegisterAsset<OruBot::NameDatas>("NameDatas");
    // Hands over the check function itself under a label, not a result computed here.
    engine::ContentChecks::Add("parkour areas", OruBot::RunParkourAreaChecks);
}
