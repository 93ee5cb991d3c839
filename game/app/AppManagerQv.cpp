/*
 * Drives the session from the first scene to play through a chain of callbacks: closing the home
 * screen begins loading, and closing the loading screen begins play. The world load runs beside
 * that chain as a routine, and the two meet at the world loader's IsInitialized. FirstPlay and
 * FirstInit are separate entries that switch to the playing world or the home scene and continue
 * in the loader's callback. Singletons are fetched where they are used and mostly checked for
 * null, as they may not exist yet.
 */
#include "game/app/AppManagerQv.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "game/app/GameplayManagerQv.h"
#include "game/app/HomeGUI.h"
#include "game/app/LoadingGUI.h"
#include "game/app/StartGUIQv.h"
#include "game/app/WorldLoaderQv.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/data/WorldDataZ.h"
#include "game/services/AdManager.h"
#include "game/services/AppRemoteDatasQv.h"
#include "game/ui/GUIController.h"
#include "game/ui/audio/AudioManager.h"
#include "game/ui/settings/RateGUI.h"
#include "game/util/GameAnalytics.h"

using KeloExtension::GUI::GUIController;

void AppManagerQv::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v("bgSound", bgSound);
}

void AppManagerQv::Start() {
    // Read once, as it stands when the first scene starts.
    bool homeScreen = AppRemoteDatasQv::Ins() ? AppRemoteDatasQv::Ins()->HomeScreen : true;
    // Without remote data the home screen is tried. If it cannot be opened, control falls through
    // to loading, so start-up goes on without it.
    if (homeScreen) {
        if (HomeGUI* home = GUIController::Ins()->Open<HomeGUI>()) {
            home->OnClose([this] { BeginLoading(); });
            return;
        }
    }
    BeginLoading();
}

void AppManagerQv::Update() {
    if (engine::Input::GetKeyDown(engine::Key::M) && OpenMapScreen) OpenMapScreen();
}

void AppManagerQv::BeginLoading() {
    API::LoadingGUI* loading = GUIController::Ins()->Open<API::LoadingGUI>();
    if (loading) {
        // The loader is looked up again on each check, so it may appear after the loading screen
        // has opened.
        loading->SetWait([] { return WorldLoaderQv::Ins() && WorldLoaderQv::Ins()->IsInitialized(); });
        loading->OnClose([this] { BeginPlay(); });
    }
    CheckLoadScene();
    // The subscription is made only once, so going through loading again would not log each rating
    // twice.
    if (!rateSub_.Active())
        rateSub_ = KeloExtension::GUI::RateGUI::OnRate.Subscribe([this](int star) { OnRate(star); });
    // Without a loading screen there is no close to wait for, so a routine waits for the same
    // condition. Exactly one of the two paths is set up to call BeginPlay.
    if (!loading) StartRoutine(BeginPlayWhenLoaded());  // logged by the screen controller
}

engine::Routine AppManagerQv::BeginPlayWhenLoaded() {
    co_await engine::WaitUntil{[] { return WorldLoaderQv::Ins() && WorldLoaderQv::Ins()->IsInitialized(); }};
    BeginPlay();
}

void AppManagerQv::CheckLoadScene() {
    StartRoutine(LoadStartWorld());
}

engine::Routine AppManagerQv::LoadStartWorld() {
    // Nothing below may run earlier: both the start world and the room setting are read from the
    // loaded lists.
    co_await engine::WaitUntil{[] { return DataManagerQv::Ins() && DataManagerQv::Ins()->IsLoaded(); }};
    DataManagerQv* data = DataManagerQv::Ins();
    std::shared_ptr<WorldDataZ> start = data->Worlds ? data->Worlds->WorldStart() : nullptr;
    // A developer setting: "start_room" (a room ID) starts the session in that room and its world,
    // as the room map's GO would (test runs and level work start where they are needed).
    std::shared_ptr<RoomDataZ> room = StartRoomSetting();
    // A chosen room replaces the start world with its own world, since the room can only be
    // entered once that world is loaded.
    if (room && data->Worlds) start = data->Worlds->FindWorld(room->ID);
    WorldLoaderQv* loader = WorldLoaderQv::Ins();
    if (!loader || !start) co_return;
    // The room is captured by value, so it outlives this routine, which ends before a later
    // callback. The gameplay manager is fetched inside the callback, once the load is done.
    loader->LoadWorld(start, [room] {
        GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
        if (room && gameplay) gameplay->FindRoomToGo(*room);
    });
}

std::shared_ptr<RoomDataZ> AppManagerQv::StartRoomSetting() {
    std::string id = engine::Settings::Get("start_room", "");
    DataManagerQv* data = DataManagerQv::Ins();
    // An unset setting returns quietly. Only an ID that matches no room reaches the warning below,
    // and the usual start world is then kept.
    if (id.empty() || !data || !data->Worlds) return nullptr;
    for (const auto& room : data->Worlds->AllRooms()) {
        if (room->ID == id) return room;
    }
    engine::Log::Warning("start_room: no room '" + id + "'; starting as usual");
    return nullptr;
}

void AppManagerQv::BeginPlay() {
    if (auto* audio = KeloExtension::Audio::AudioManager::Ins(); audio && bgSound)
        audio->ChangeBGMusic(bgSound);
    StartPlay();
    // Set last, so code called from StartPlay still sees IsInitialized as false.
    isInitialized = true;
}

void AppManagerQv::StartPlay() {
    // The hooks are plain static functions that other code fills in; testing them first matters
    // because calling an empty std::function throws.
    if (OpenPlayScreen) playGUI = engine::Ref<KeloExtension::GUI::BaseGUI>(OpenPlayScreen());
    if (OpenCurrencyScreen) OpenCurrencyScreen();
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    if (gameplay) gameplay->SetPlayerActivated(true);
}

void AppManagerQv::SetPlayerObjectActive(bool active) {
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    if (engine::GameObject* player = gameplay ? gameplay->PlayerObject() : nullptr) player->SetActive(active);
}

// The player's object and the saved flag are set at once, while StartPlay waits for the world.
// With no loader or no playing world, StartPlay is not called from here.
void AppManagerQv::FirstPlay() {
    SetPlayerObjectActive(true);
    KeloExtension::SaveExtension::SetBool(IS_GAME_STARTED, true);
    if (auto* ads = API::Ads::AdManager::Ins()) ads->ShowBanner();
    DataManagerQv* data = DataManagerQv::Ins();
    std::shared_ptr<WorldDataZ> world = data && data->Worlds ? data->Worlds->PlayingWorld() : nullptr;
    if (WorldLoaderQv* loader = WorldLoaderQv::Ins(); loader && world)
        loader->LoadWorld(world, [this] { StartPlay(); });
}

void AppManagerQv::FirstInit(bool isFirst) {
    SetPlayerObjectActive(false);
    if (SetCameraFollowDistance) SetCameraFollowDistance(0);
    WorldLoaderQv* loader = WorldLoaderQv::Ins();
    if (!loader) return;
    // isFirst is captured by value because the callback may run after this method has returned.
    // The start screen opens only once the home scene is loaded.
    loader->LoadHomeScene([this, isFirst] {
        if (!isFirst) EnterHomeScene();
    });
}

void AppManagerQv::EnterHomeScene() {
    GUIController::Ins()->Open<StartGUIQv>();
    if (auto* ads = API::Ads::AdManager::Ins()) ads->HideBanner();
}

void AppManagerQv::OnRate(int star) {
    GameAnalytics::LogEvent("rate_app", {AnalyticsParam::Text("star", std::to_string(star))});
}
