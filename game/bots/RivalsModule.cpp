/*
 * Binds each rival component class to the string name it is registered under.
 */
#include "game/bots/RivalsModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/bots/ConnectText.h"
#include "game/bots/JumperBotManagerQv.h"
#include "game/bots/JumperBotQv.h"
#include "game/bots/ListRankItem.h"
#include "game/bots/ParkourBotManager.h"
#include "game/bots/RankItem.h"
#include "game/bots/RankUI.h"

void RegisterRivalsTypes() {
    using engine::TypeRegistry;
    // The strings leave out the OruBot namespace, so two classes that differ only by namespace
    // would need different strings here. JumperBotManagerQv is the one class in the list named
    // without that namespace.
    TypeRegistry::RegisterComponent<OruBot::ParkourBotManager>("ParkourBotManager");
    TypeRegistry::RegisterComponent<OruBot::ConnectText>("ConnectText");
    TypeRegistry::RegisterComponent<OruBot::RankItem>("RankItem");
    TypeRegistry::RegisterComponent<OruBot::ListRankItem>("ListRankItem");
    TypeRegistry::RegisterComponent<OruBot::RankUI>("RankUI");
    TypeRegistry::RegisterComponent<JumperBotManagerQv>("JumperBotManagerQv");
    TypeRegistry::RegisterComponent<OruBot::JumperBotQv>("JumperBotQv");
}
