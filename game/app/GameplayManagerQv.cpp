/*
 * Runs the play session around one player and one room chain. The world scene's
 * CheckPointManagerQv calls InitMap, which stores the chain; the placing actions then look a room
 * up in it and move the player to that room's StartPoint. Go alone decides whether a world has to
 * be loaded first. Two routines begun in Start dress the player and count play time. The player,
 * the chain and the other managers are tested before use, so an action called without them skips
 * that step.
 */
#include "game/app/GameplayManagerQv.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/app/AppManagerQv.h"
#include "game/app/CheckPointManagerQv.h"
#include "game/app/CheckPointQv.h"
#include "game/app/GameConfigsZ.h"
#include "game/app/ThemeConfigZ.h"
#include "game/app/WorldLoaderQv.h"
#include "game/boosters/BoosterZ.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/data/ShopDataZ.h"
#include "game/data/SkinDataZ.h"
#include "game/data/VehicleDataZ.h"
#include "game/data/WorldDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/services/AdManager.h"
#include "game/services/AppRemoteDatasQv.h"
#include "game/ui/BaseGUI.h"
#include "game/util/GameAnalytics.h"

void GameplayManagerQv::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v("player", player);
    v("configs", configs);
    v("vehicles", vehicles);
    v("shieldBooster", shieldBooster);
    v("waterEffect", waterEffect);
}

void GameplayManagerQv::SetUp() {
    // The source holds a Ref instead of `this`, so a call after this object is gone answers null.
    engine::Ref<GameplayManagerQv> self(this);
    WorldDataZ::SetCurrentSource([self]() -> std::shared_ptr<WorldDataZ> {
        GameplayManagerQv* me = self.Get();
        return me ? me->currentWorld : nullptr;
    });
}

void GameplayManagerQv::OnDestroy() {
    // Only the registered instance withdraws the source, so destroying a duplicate leaves the live
    // one's source in place.
    if (Ins() == this) WorldDataZ::SetCurrentSource(nullptr);
    Singleton::OnDestroy();
}

void GameplayManagerQv::Start() {
    StartRoutine(WaitForData());
    StartRoutine(CountPlayTime());
}

engine::Routine GameplayManagerQv::WaitForData() {
    co_await engine::WaitUntil{[] { return DataManagerQv::Ins() && DataManagerQv::Ins()->IsLoaded(); }};
    DataManagerQv* data = DataManagerQv::Ins();
    PlayerQv* p = player.Get();
    // The cast gives null when the item in use is no SkinDataZ, and ChangeSkin then receives that
    // null.
    if (data && data->ShopSkins && p)
        p->ChangeSkin(std::dynamic_pointer_cast<SkinDataZ>(data->ShopSkins->Using()));
}

engine::Routine GameplayManagerQv::CountPlayTime() {
    for (;;) {
        co_await engine::WaitSeconds{1.0f};
        // No count is held here: each tick reads the saved total and adds 1, so after RestartGame
        // wipes it the counting goes on from 0.
        SetPlayTime(PlayTime() + 1);
    }
}

int GameplayManagerQv::PlayTime() {
    return KeloExtension::SaveExtension::GetInt(PLAY_TIME, 0);
}

void GameplayManagerQv::SetPlayTime(int seconds) {
    KeloExtension::SaveExtension::SetInt(PLAY_TIME, seconds);
    OnUpdatePlayTime.Raise(static_cast<float>(seconds));
}

engine::GameObject* GameplayManagerQv::PlayerObject() const {
    PlayerQv* p = player.Get();
    return p ? &p->GetGameObject() : nullptr;
}

void GameplayManagerQv::ResetPlayerParent() {
    if (engine::GameObject* p = PlayerObject()) p->GetTransform().SetParent(&GetGameObject().GetTransform());
}

void GameplayManagerQv::PlacePlayer(const engine::Transform& point) {
    if (PlayerQv* p = player.Get()) p->SetPosition(point, true);
}

void GameplayManagerQv::SetPlayerActivated(bool activated) {
    if (PlayerQv* p = player.Get()) p->IsActivated = activated;
}

void GameplayManagerQv::UpdatePlayerData() {
    if (PlayerQv* p = player.Get()) p->UpdateData();
}

void GameplayManagerQv::RevivePlayer() {
    if (PlayerQv* p = player.Get()) p->Revive();
}

void GameplayManagerQv::InitMap(CheckPointManagerQv& manager) {
    // Stored first because GoToLastRoom reads it; OnInitMap comes last, when the placing is
    // already done.
    roomManager = engine::Ref<CheckPointManagerQv>(&manager);
    GoToLastRoom();
    OnInitMap.Raise(manager);
}

void GameplayManagerQv::GoToLastRoom() {
    CheckPointManagerQv* rooms = roomManager.Get();
    // With rooms unlocked, unlocked, locked, the scan from the end answers the second; a room
    // without a StartPoint leaves the player where it is.
    CheckPointQv* room = rooms ? rooms->GetCurrentRoom() : nullptr;
    if (room && room->StartPoint) PlacePlayer(*room->StartPoint);
}

void GameplayManagerQv::FindRoomToGo(const RoomDataZ& data) {
    CheckPointManagerQv* rooms = roomManager.Get();
    CheckPointQv* room = rooms ? rooms->FindRoom(data.ID) : nullptr;
    if (room && room->StartPoint) PlacePlayer(*room->StartPoint);
}

void GameplayManagerQv::Go(const std::shared_ptr<RoomDataZ>& data) {
    if (!data) return;
    DataManagerQv* dataManager = DataManagerQv::Ins();
    std::shared_ptr<WorldDataZ> world =
        dataManager && dataManager->Worlds ? dataManager->Worlds->FindWorld(data->ID) : nullptr;
    WorldLoaderQv* loader = WorldLoaderQv::Ins();
    std::shared_ptr<WorldDataZ> loaded = loader ? loader->CurrentWorld() : currentWorld;
    // No load when the ID belongs to no listed world, when there is no loader, or when that world
    // is the loaded one. FindRoomToGo then searches the present chain.
    if (!world || !loader || (loaded && loaded->ID == world->ID)) {
        FindRoomToGo(*data);
        return;
    }
    // The load may finish after this object is destroyed, so the callback checks the Ref; `data`
    // is captured as a shared pointer and stays alive until then.
    engine::Ref<GameplayManagerQv> self(this);
    loader->LoadWorld(world, [self, data] {
        if (GameplayManagerQv* me = self.Get()) me->FindRoomToGo(*data);
    });
}

void GameplayManagerQv::Replay() {
    // Moved before being revived, so the player comes back at the start point; Revive makes no
    // such move.
    GoToLastRoom();
    RevivePlayer();
    OnReplay.Raise();
}

void GameplayManagerQv::NextRoom() {
    DataManagerQv* dataManager = DataManagerQv::Ins();
    if (!dataManager || !dataManager->Worlds) return;
    std::shared_ptr<WorldDataZ> world = dataManager->Worlds->GetLastUnlockedWorld();
    if (!world) return;
    // With index 3 as the last unlocked room, stage 4 is asked for. If that is null, Go returns at
    // once, but the revive and the log still follow.
    std::shared_ptr<RoomDataZ> next = world->GetStage(world->GetLastUnlockedRoomIndex() + 1);
    std::vector<AnalyticsParam> params = RoomParams();  // the room skipped from
    Go(next);
    RevivePlayer();
    GameAnalytics::LogEvent("skip", std::move(params));
}

void GameplayManagerQv::Update() {
    using engine::Input;
    using engine::Key;
    // F is held while a digit is pressed. Scale 5 also speeds up CountPlayTime: its one-second
    // waits then pass in 0.2 s of real time.
    if (Input::GetKey(Key::F)) {
        if (Input::GetKeyDown(Key::Alpha1)) engine::Time::SetTimeScale(0.1f);
        if (Input::GetKeyDown(Key::Alpha2)) engine::Time::SetTimeScale(1);
        if (Input::GetKeyDown(Key::Alpha3)) engine::Time::SetTimeScale(5);
    }
    if (Input::GetKeyDown(Key::O)) TurnOnImmortal = !TurnOnImmortal;
    if (Input::GetKey(Key::V)) {
        PlayerQv* p = player.Get();
        CharacterGraphicQv* graphic = p ? p->Graphic() : nullptr;
        if (Input::GetKeyDown(Key::Alpha1) && graphic && !vehicles.empty()) graphic->SetVehicle(vehicles[0]);
        if (Input::GetKeyDown(Key::Alpha2) && graphic && vehicles.size() > 1)
            graphic->SetVehicle(vehicles[1]);
    }
}

std::vector<AnalyticsParam> GameplayManagerQv::RoomParams() const {
    // Missing parts give empty texts, so the list keeps the same three parameters.
    return {AnalyticsParam::Text("room_id", roomManager ? roomManager->CurrentRoomID() : std::string()),
            AnalyticsParam::Text("Mode", currentWorld ? currentWorld->Name : std::string()),
            DataManagerQv::ViewParam()};
}

void GameplayManagerQv::Revive() {
    if (UseShieldBooster) UseShieldBooster("Revive");
    RevivePlayer();
    GameAnalytics::LogEvent("revive", RoomParams());
}

void GameplayManagerQv::RestartGame() {
    DataManagerQv* data = DataManagerQv::Ins();
    std::vector<std::shared_ptr<ShopDataZ>> owned;
    // Collected before DeleteAll, since the loop below must know what was owned before the wipe.
    if (data && data->ShopSkins) owned = data->ShopSkins->OwnedSkins();
    engine::Prefs::DeleteAll();
    for (auto& skin : owned) {
        skin->Unlock();
        skin->Own("");
    }
    OnRestart.Raise();
    AppManagerQv* app = AppManagerQv::Ins();
    if (app) {
        app->FirstPlay();
        if (KeloExtension::GUI::BaseGUI* play = app->playGUI.Get()) play->Close();
    }
    UpdatePlayerData();
}

void GameplayManagerQv::ShowInter(const std::string& location, Finish finish) {
    // Without the remote values holder, the shipped default: from the second checkpoint on.
    int needed = AppRemoteDatasQv::Ins() ? AppRemoteDatasQv::Ins()->LevelShowInter : 2;
    int count = KeloExtension::SaveExtension::GetInt(CheckPointQv::CHECK_POINT_COUNT, 0);
    auto* ads = API::Ads::AdManager::Ins();
    // With needed 2, a count of 1 runs finish at once and a count of 2 asks for the ad. `finish`
    // is moved away in this branch, so it must return before the call below.
    if (count >= needed && ads) {
        ads->ShowFull(location, std::move(finish));
        return;
    }
    if (finish) finish();
}

void GameplayManagerQv::UseVehicle(const std::shared_ptr<VehicleDataZ>& vehicle,
                                   const std::string& placement) {
    if (!vehicle) return;
    DataManagerQv* data = DataManagerQv::Ins();
    std::shared_ptr<RoomDataZ> room = data && data->Worlds ? data->Worlds->GetLastUnlockedRoom() : nullptr;
    GameAnalytics::LogEvent(
        "use_vehicle",
        {AnalyticsParam::Text("id", vehicle->ID), AnalyticsParam::Text("placement", placement),
         AnalyticsParam::Text("room", room ? room->ID : std::string()), DataManagerQv::ViewParam()});
    PlayerQv* p = player.Get();
    if (CharacterGraphicQv* graphic = p ? p->Graphic() : nullptr) graphic->SetVehicle(vehicle);
}

void GameplayManagerQv::SetTheme(const ThemeConfigZ& theme) {
    auto* settings = engine::Runtime::Current().FindObjectOfType<engine::RenderSettings>();
    if (!settings) return;
    settings->fogColor = theme.FogColor;
    // Without a skybox material only the fog changes and the sky keeps its colour.
    if (theme.SkyboxMaterial) settings->skyTop = theme.SkyboxMaterial->color;
}
