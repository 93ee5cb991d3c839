/*
 * Loads the four data lists in a routine begun by Start, passes shop and room events on to the
 * game, and feeds play time to the engagement track of the current view each frame. Progress and
 * settings go straight to the preferences store and are not cached here, so their static accessors
 * work without an instance. IsLoaded() turns true after the last list has been awaited, even if
 * some came back null, so users wait for it first and then test the list they need.
 */
#include "game/data/DataManagerQv.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/app/CheckPointQv.h"
#include "game/data/HatDataZ.h"
#include "game/data/ListItemDataZ.h"
#include "game/data/ListShopDataZ.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/data/SaveExtension.h"
#include "game/data/SaveKeysQv.h"
#include "game/data/SkinDataZ.h"
#include "game/data/WorldDataZ.h"

namespace {

using KeloExtension::SaveExtension;

// Returns the list unchanged, null included. The warning key contains the path, so each missing
// list gets its own warning.
template <class T>
std::shared_ptr<T> Checked(const std::shared_ptr<T>& list, const std::string& path) {
    if (!list) {
        engine::Log::WarningOnce(engine::Str("data-list:", path),
                                 engine::Str("DataManagerQv: data list '", path,
                                             "' is missing or of another type; its users skip it"));
    }
    return list;
}

}  // namespace

void DataManagerQv::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v("engagementTimes", engagementTimes);
}

int DataManagerQv::Coin() {
    return SaveExtension::GetInt(SaveKeysQv::COIN, 0);
}

void DataManagerQv::SetCoin(int value) {
    SaveExtension::SetInt(SaveKeysQv::COIN, value);
    OnChangeCoin.Raise(value);
}

// OnChangeCoin comes before OnGetCoin. With 30 coins held, GetCoin(10, 1) saves 40, raises
// OnChangeCoin(40) and then OnGetCoin(1).
void DataManagerQv::GetCoin(int value, int quantity) {
    SetCoin(Coin() + value);
    OnGetCoin.Raise(quantity);
}

bool DataManagerQv::SpendCoin(int value) {
    // Read once, so the test and the subtraction use the same total. With 50 held, a price of 50
    // leaves 0, while 51 returns false with no save and no event.
    const int held = Coin();
    if (held < value) return false;
    SetCoin(held - value);
    return true;
}

int DataManagerQv::CheckPointCount() {
    return SaveExtension::GetInt(SaveKeysQv::CHECK_POINT_COUNT, 0);
}
void DataManagerQv::SetCheckPointCount(int value) {
    SaveExtension::SetInt(SaveKeysQv::CHECK_POINT_COUNT, value);
}

float DataManagerQv::FOVSeting() {
    return SaveExtension::GetFloat(SaveKeysQv::FOV_SETING, 0.5f);
}
void DataManagerQv::SetFOVSeting(float value) {
    SaveExtension::SetFloat(SaveKeysQv::FOV_SETING, value);
    OnChangeFOV.Raise(value);
}

float DataManagerQv::SensitiveSeting() {
    return SaveExtension::GetFloat(SaveKeysQv::SENSITIVE_SETING, 0.5f);
}
void DataManagerQv::SetSensitiveSeting(float value) {
    SaveExtension::SetFloat(SaveKeysQv::SENSITIVE_SETING, value);
    OnChangeSensitive.Raise(value);
}

bool DataManagerQv::IsTPS() {
    return SaveExtension::GetBool(SaveKeysQv::IS_TPS, true);
}
void DataManagerQv::SetIsTPS(bool value) {
    SaveExtension::SetBool(SaveKeysQv::IS_TPS, value);
    OnChangeView.Raise(value);
}

bool DataManagerQv::IsSelectedView() {
    return SaveExtension::GetBool(SaveKeysQv::IS_SELECTED_VIEW, false);
}
void DataManagerQv::SetIsSelectedView(bool value) {
    SaveExtension::SetBool(SaveKeysQv::IS_SELECTED_VIEW, value);
}
bool DataManagerQv::IsGameStarted() {
    return SaveExtension::GetBool(SaveKeysQv::IS_GAME_STARTED, false);
}
void DataManagerQv::SetIsGameStarted(bool value) {
    SaveExtension::SetBool(SaveKeysQv::IS_GAME_STARTED, value);
}

void DataManagerQv::ToggleView() {
    SetIsTPS(!IsTPS());
    // Logged after the flip, so the parameter names the new view: leaving third person logs "fps".
    GameAnalytics::LogEvent("select_view", {ViewParam()});
}

void DataManagerQv::ReachSkippedRooms(const RoomDataZ& reached) {
    std::shared_ptr<WorldDataZ> world = WorldDataZ::Current();
    if (!world) return;
    // Copy first: reaching logs and raises events whose listeners must not disturb the walk.
    std::vector<std::shared_ptr<RoomDataZ>> rooms = world->Datas;
    for (const auto& room : rooms) {
        if (!room) continue;
        // Relies on world->Datas being in running order. With rooms A to D and only A unlocked,
        // reaching D calls Reach() on B and C; D itself is not reached here.
        if (room->ID == reached.ID) break;
        if (!room->IsUnlocked()) room->Reach();
    }
}

void DataManagerQv::Start() {
    // The Active() tests keep a repeated Start from subscribing twice, which would deliver each
    // event twice.
    if (!usingSub_.Active()) {
        usingSub_ = ListShopDataZ::OnChangeUsing.Subscribe(
            [this](const std::string& id, ShopDataZ* data) { OnChangeUsing(id, data); });
    }
    if (!reachSub_.Active()) {
        reachSub_ = CheckPointQv::OnReachRoom.Subscribe([](const std::shared_ptr<RoomDataZ>& room) {
            if (room) ReachSkippedRooms(*room);
        });
    }
    // Each track gets its own copy of the marks because IncreaseTime erases them as they are
    // reported; engagementTimes stays whole.
    tpsTrack = EngagementTrack("tps", engagementTimes);
    fpsTrack = EngagementTrack("fps", engagementTimes);
    // loading_ is set before the routine starts, so another Start during or after the load does
    // not begin a second one.
    if (loading_ || isLoaded_) return;
    loading_ = true;
    StartRoutine(LoadDatas());
}

void DataManagerQv::Update() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::G)) GetCoin(10, 1);
    if (Input::GetKeyDown(Key::R)) SetCoin(0);
    if (Input::GetKeyDown(Key::C)) ToggleView();
    // The track is looked up anew each frame, after the C key is handled, so a frame that switches
    // the view counts toward the new one.
    currentEngagementTrack().IncreaseTime(engine::Time::DeltaTime());
}

// The list's ID decides which event goes out. Both lists are null until loaded and may stay null,
// hence the tests before reading their IDs.
void DataManagerQv::OnChangeUsing(const std::string& listID, ShopDataZ* data) {
    if (ShopSkins && listID == ShopSkins->ID) OnChangeUsingSkin.Raise(dynamic_cast<SkinDataZ*>(data));
    if (Hats && listID == Hats->ID) OnChangeUsingHat.Raise(dynamic_cast<HatDataZ*>(data));
}

engine::Routine DataManagerQv::LoadDatas() {
    isLoaded_ = false;
    // A local of the coroutine, so it stays alive across the waits below.
    const std::string root = ListRoot;
    ShopSkins =
        Checked(co_await engine::Resources::LoadAsync<ListShopDataZ>(root + "/Skins"), root + "/Skins");
    Hats = Checked(co_await engine::Resources::LoadAsync<ListShopDataZ>(root + "/Hats"), root + "/Hats");
    Items = Checked(co_await engine::Resources::LoadAsync<ListItemDataZ>(root + "/Items"), root + "/Items");
    Worlds =
        Checked(co_await engine::Resources::LoadAsync<ListWorldDataZ>(root + "/Worlds"), root + "/Worlds");
    // Set even when a list is null; otherwise whoever waits for IsLoaded() would never go on.
    isLoaded_ = true;
    loading_ = false;
    engine::Log::Info("LoadedData");
}
