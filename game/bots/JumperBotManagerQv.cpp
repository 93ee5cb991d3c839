/*
 * Turns play-session events into calls on the bot and area managers. Start subscribes first and
 * then starts WaitForData; Init creates the player's entry once the saved data are in, and
 * UpdateProgress copies the last unlocked stage into it. A world load switches the crowd off and
 * empties it, a finished load switches it on, and OnInitMap passes on the course. The managers are
 * looked up at each use and skipped when absent.
 */
#include "game/bots/JumperBotManagerQv.h"

#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/app/WorldLoaderQv.h"
#include "game/bots/ParkourArea.h"
#include "game/bots/ParkourAreaManager.h"
#include "game/bots/ParkourBotManager.h"
#include "game/bots/ProfileData.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/SkinDataZ.h"
#include "game/util/ListExtension.h"

using OruBot::ParkourAreaManager;
using OruBot::ParkourBotManager;

void JumperBotManagerQv::Start() {
    subs_.push_back(CheckPointQv::OnReachRoom.Subscribe(
        [this](const std::shared_ptr<RoomDataZ>& room) { ChangeStandingLand(room); }));
    subs_.push_back(WorldLoaderQv::OnLoadWorldStart.Subscribe([this] { OnLoadWorldStart(); }));
    subs_.push_back(WorldLoaderQv::OnLoadWorldComplete.Subscribe(
        [this](const std::shared_ptr<WorldDataZ>& world) { OnLoadWorldComplete(world); }));
    subs_.push_back(GameplayManagerQv::OnInitMap.Subscribe([this](CheckPointManagerQv& rooms) { OnInitMap(rooms); }));
    StartRoutine(WaitForData());
}

void JumperBotManagerQv::OnDestroy() {
    KeloExtension::Singleton<JumperBotManagerQv>::OnDestroy();
    // The handlers hold a plain pointer to this object, so the subscriptions must not outlive it.
    subs_.clear();
}

engine::Routine JumperBotManagerQv::WaitForData() {
    co_await engine::WaitUntil{[] {
        DataManagerQv* data = DataManagerQv::Ins();
        return data && data->IsLoaded();
    }};
    Init();
    // Needs the entry Init has just made, and catches up on progress events that came earlier and
    // were ignored for want of one.
    UpdateProgress();
}

void JumperBotManagerQv::Init() {
    playerProfile = std::make_shared<OruBot::ProfileData>("", 0, true);
    if (ParkourBotManager* bots = ParkourBotManager::Ins()) bots->Initialize(playerProfile);
}

void JumperBotManagerQv::UpdateProgress() {
    DataManagerQv* data = DataManagerQv::Ins();
    if (!playerProfile || !data || !data->Worlds) return;
    const int stage = data->Worlds->GetLastUnlockedStageIndex();
    if (stage != playerProfile->Stage()) playerProfile->SetStage(stage);
}

void JumperBotManagerQv::ChangeStandingLand(const std::shared_ptr<RoomDataZ>& /*room*/) {
    // The stage comes first so that UpdateConfigs runs with the player's new stage in place.
    UpdateProgress();
    if (ParkourBotManager* bots = ParkourBotManager::Ins()) bots->UpdateConfigs();
}

void JumperBotManagerQv::OnLoadWorldStart() {
    if (ParkourBotManager* bots = ParkourBotManager::Ins()) {
        bots->SetOn(false);
        bots->ClearBots();
    }
    if (ParkourAreaManager* areas = ParkourAreaManager::Ins()) areas->ClearAreas();
}

void JumperBotManagerQv::OnLoadWorldComplete(const std::shared_ptr<WorldDataZ>& /*world*/) {
    if (ParkourBotManager* bots = ParkourBotManager::Ins()) bots->SetOn(true);
    if (ParkourAreaManager* areas = ParkourAreaManager::Ins()) areas->FirstAreaIndex = 0;
    UpdateProgress();
}

void JumperBotManagerQv::OnInitMap(CheckPointManagerQv& rooms) {
    ParkourAreaManager* manager = ParkourAreaManager::Ins();
    if (!manager) return;
    std::vector<engine::Ref<OruBot::ParkourArea>> areas;
    // Entries that are empty or of another type are skipped and the rest close up: area, other,
    // area gives two areas at positions 0 and 1.
    for (const auto& behaviour : rooms.areas)
        if (auto* area = dynamic_cast<OruBot::ParkourArea*>(behaviour.Get())) areas.emplace_back(area);
    manager->SetArea(areas);
}

void JumperBotManagerQv::OnUpdatePlayerName(const std::string& name) {
    if (playerProfile) playerProfile->Name = name;
}

std::shared_ptr<SkinDataZ> JumperBotManagerQv::GetRandomSkinData() {
    DataManagerQv* data = DataManagerQv::Ins();
    if (!data || !data->ShopSkins) return nullptr;
    // The deck is a member, so all bots draw from the same one and it carries over between calls.
    auto card = KeloExtension::DealRandomElement(cloneSkinDatas, data->ShopSkins->Datas);
    return card ? std::dynamic_pointer_cast<SkinDataZ>(*card) : nullptr;
}
