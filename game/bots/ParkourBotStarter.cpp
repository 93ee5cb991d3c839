/*
 * Ties a crowd of fixed size to the play session. Start makes the player's entry and subscribes to
 * the session's events, which hand over the areas, switch joining off and on around a world load,
 * and refresh the player's stage. While joining is on, Update adds at most one bot a frame,
 * without delay for the first crowd and after joinDelay for replacements. All bots share the one
 * player entry, so a single stage update reaches them all.
 */
#include "game/bots/ParkourBotStarter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/app/WorldLoaderQv.h"
#include "game/bots/NameDatas.h"
#include "game/bots/ParkourArea.h"
#include "game/bots/ParkourAreaManager.h"
#include "game/bots/ParkourBot.h"
#include "game/bots/ProfileData.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListWorldDataZ.h"
#include "game/util/PoolObjects.h"

namespace OruBot {

void ParkourBotStarter::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("botTemplate", botTemplate);
    v("names", names);
    v("startConfigs", startConfigs);
    v("botCount", botCount);
    v("joinDelay", joinDelay);
}

void ParkourBotStarter::Start() {
    // Made before the subscriptions, because their handlers use the entry without a null check.
    // The name stays empty, for which RankItem shows its own playerName.
    playerProfile_ = std::make_shared<ProfileData>("", 0, true);
    initMap_ =
        GameplayManagerQv::OnInitMap.Subscribe([this](CheckPointManagerQv& rooms) { OnInitMap(rooms); });
    loadStart_ = WorldLoaderQv::OnLoadWorldStart.Subscribe([this] {
        IsOn = false;
        // The bots go before the areas, since a recycled bot disconnects from the areas it has
        // joined.
        ClearBots();
        if (auto* areas = ParkourAreaManager::Ins()) areas->ClearAreas();
    });
    loadComplete_ = WorldLoaderQv::OnLoadWorldComplete.Subscribe([this](const std::shared_ptr<WorldDataZ>&) {
        if (auto* areas = ParkourAreaManager::Ins()) areas->FirstAreaIndex = 0;
        // The stage is refreshed before joining is switched on, so the first joiners are placed by
        // the player's progress in the new world.
        UpdateProgress();
        IsOn = true;
        filled_ = false;
    });
    reachRoom_ = CheckPointQv::OnReachRoom.Subscribe([this](const std::shared_ptr<RoomDataZ>&) {
        // The stage must be new before the bots choose again, as their choice depends on their
        // lead or lag over this entry.
        UpdateProgress();
        for (auto& bot : bots_)
            if (bot) bot->UpdateConfigs();
    });
    if (startConfigs.empty() && botCount > 0)
        engine::Log::Warning("ParkourBotStarter: no startConfigs; no bot will join");
    StartRoutine(WaitForData());
}

engine::Routine ParkourBotStarter::WaitForData() {
    // Progress can be read only from loaded data. Until a refresh finds the worlds, the player's
    // entry stays at stage 0.
    co_await engine::WaitUntil{[] {
        DataManagerQv* data = DataManagerQv::Ins();
        return data && data->IsLoaded();
    }};
    UpdateProgress();
}

void ParkourBotStarter::OnDestroy() {
    // The event handlers capture this object, so their subscriptions are ended here, before it
    // goes.
    KeloExtension::Singleton<ParkourBotStarter>::OnDestroy();
    initMap_ = {};
    loadStart_ = {};
    loadComplete_ = {};
    reachRoom_ = {};
}

void ParkourBotStarter::OnInitMap(CheckPointManagerQv& rooms) {
    auto* manager = ParkourAreaManager::Ins();
    if (!manager) return;
    std::vector<engine::Ref<ParkourArea>> areas;
    for (const auto& behaviour : rooms.areas) {
        // Room entries of another type are skipped and the order is kept, so positions in the
        // course count only the ParkourAreas.
        if (auto* area = dynamic_cast<ParkourArea*>(behaviour.Get())) areas.emplace_back(area);
    }
    manager->SetArea(areas);
}

void ParkourBotStarter::UpdateProgress() {
    DataManagerQv* data = DataManagerQv::Ins();
    if (data && data->Worlds) playerProfile_->SetStage(data->Worlds->GetLastUnlockedStageIndex());
}

void ParkourBotStarter::Update() {
    // Pruned before the count is compared, so a bot that went back to the pool or was destroyed
    // frees its place without a leave notice.
    std::erase_if(bots_, [](const engine::Ref<ParkourBot>& b) { return !b || b->IsInPool(); });
    if (!IsOn || static_cast<int>(bots_.size()) >= botCount) return;
    auto* areas = ParkourAreaManager::Ins();
    if (!areas || areas->TotalArea() < 2) return;
    // The first crowd joins together; later joins wait out the delay after a leave.
    if (filled_ && !joinDelay.Call()) return;
    CreateBot();
    // The list is looked at again because CreateBot can return null. With botCount 3, the third
    // successful join sets the flag, and from then on a free place waits for joinDelay.
    if (static_cast<int>(bots_.size()) >= botCount) filled_ = true;
}

ParkourBot* ParkourBotStarter::CreateBot() {
    auto* areas = ParkourAreaManager::Ins();
    if (!areas || areas->TotalArea() < 2 || !botTemplate || startConfigs.empty()) return nullptr;
    auto* pool = KeloExtension::PoolObjects::Ins();
    ParkourBot* bot = pool ? pool->Spawn<ParkourBot>(botTemplate, &GetTransform()) : nullptr;
    if (!bot) {
        engine::Log::WarningOnce("bot-template", "ParkourBotStarter: botTemplate has no ParkourBot");
        return nullptr;
    }
    // Configs are taken in turn: with three of them, successive bots get 0, 1, 2, 0. The counter
    // moves on only after a successful spawn and is not reset between worlds.
    const BotStartConfig& config = startConfigs[nextConfig_++ % startConfigs.size()];
    bot->playerProfile = playerProfile_;
    bot->names = names;
    bot->OnDisconnect = [this](ParkourBot& left) { OnBotLeft(left); };
    bots_.emplace_back(bot);
    // The bot is already in the list, so size minus one is its own index: 0 for the first, 2 for
    // the third.
    bot->SetPriority(static_cast<int>(bots_.size()) - 1);
    bot->Connect(areas->CalculateIndex(playerProfile_->Stage(), config), false);
    return bot;
}

void ParkourBotStarter::OnBotLeft(ParkourBot& bot) {
    std::erase_if(bots_, [&](const engine::Ref<ParkourBot>& b) { return !b || b.Get() == &bot; });
    joinDelay.ReArm();  // the next join waits a whole delay from now
}

void ParkourBotStarter::ClearBots() {
    for (auto& bot : bots_)
        if (bot) bot->Recycle();
    bots_.clear();
}

}  // namespace OruBot
