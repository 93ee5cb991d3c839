#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/data/EngagementTrack.h"
#include "game/util/GameAnalytics.h"
#include "game/util/Singleton.h"

class HatDataZ;
class ListShopDataZ;
class ListItemDataZ;
class ListWorldDataZ;
class RoomDataZ;
class ShopDataZ;
class SkinDataZ;

// Holds the game's four data lists, loaded once per run when the first scene starts, one after
// another: "Datas/_List" + "/Skins", "/Hats", "/Items", "/Worlds". Everything that needs them
// waits for IsLoaded(). A list whose resource is missing (or is of another type) stays nullptr,
// logged once by path; every user of that list must skip it.
//
// It is also the one place for the player's progress and settings. Those values live in the
// preferences store (keys in SaveKeysQv) and are static: they read and write the store whether
// or not a manager exists. Each setter saves first, then raises its class-wide event.
class DataManagerQv : public KeloExtension::Singleton<DataManagerQv> {
public:
    static constexpr const char* ListRoot = "Datas/_List";

    void Fields(engine::FieldVisitor& v) override;
    // Listens to the shop lists' change of entry in use and to reached rooms, starts loading the
    // data lists and creates the two engagement tracks.
    void Start() override;
    // Developer keys on a hardware keyboard (G: GetCoin(10, 1); R: Coin = 0; C: ToggleView()),
    // then the current view's engagement track advances by the frame's game-time step.
    void Update() override;

    // False from the start of loading until all four lists are in; never false again after.
    bool IsLoaded() const { return isLoaded_; }

    // --- Progress and settings ---
    // Coins held; setting saves and raises OnChangeCoin(new total).
    static int Coin();
    static void SetCoin(int value);
    // Coin += value, then OnGetCoin(quantity): the number of coin icons the coin bar flies in.
    static void GetCoin(int value, int quantity);
    // Takes `value` coins when at least that many are held (true); otherwise changes nothing.
    static bool SpendCoin(int value);
    // Checkpoints reached in total, ever, across worlds; no event.
    static int CheckPointCount();
    static void SetCheckPointCount(int value);
    // Camera field-of-view and turn-sensitivity settings, 0..1 (default 0.5).
    static float FOVSeting();
    static void SetFOVSeting(float value);
    static float SensitiveSeting();
    static void SetSensitiveSeting(float value);
    // Third-person view (default true); setting saves and raises OnChangeView(value).
    static bool IsTPS();
    static void SetIsTPS(bool value);
    // The player has chosen a view on the view-choice screen.
    static bool IsSelectedView();
    static void SetIsSelectedView(bool value);
    static bool IsGameStarted();
    static void SetIsGameStarted(bool value);
    // Flips IsTPS (raising OnChangeView), then logs "select_view" with ViewParam().
    static void ToggleView();

    static std::string GetViewName(bool isTps) { return isTps ? "tps" : "fps"; }
    static std::string CurrentViewName() { return GetViewName(IsTPS()); }
    // The "view" analytics parameter.
    static AnalyticsParam ViewParam() { return AnalyticsParam::Text("view", CurrentViewName()); }

    // --- Engagement ---
    // The track of the current view mode (tpsTrack or fpsTrack).
    EngagementTrack& currentEngagementTrack() { return IsTPS() ? tpsTrack : fpsTrack; }

    // Reaching a room also reaches every still-locked room before it in the current world (rooms
    // run past without touching their checkpoint). Nothing without a current world.
    static void ReachSkippedRooms(const RoomDataZ& reached);

    std::shared_ptr<ListShopDataZ> ShopSkins;
    std::shared_ptr<ListShopDataZ> Hats;
    std::shared_ptr<ListItemDataZ> Items;
    std::shared_ptr<ListWorldDataZ> Worlds;

    // [min] the engagement marks, copied into each track when the manager starts.
    std::vector<int> engagementTimes{1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  15,
                                     20, 25, 30, 35, 40, 45, 50, 60, 90, 120, 150};
    EngagementTrack tpsTrack;
    EngagementTrack fpsTrack;

    // Class-wide events.
    static inline engine::Event<int> OnChangeCoin;         // the new coin total
    static inline engine::Event<int> OnGetCoin;            // coin icons to fly in
    static inline engine::Event<float> OnChangeFOV;        // the new setting, 0..1
    static inline engine::Event<float> OnChangeSensitive;  // the new setting, 0..1
    static inline engine::Event<bool> OnChangeView;        // true: third-person
    // The record now in use (nullptr when the shop's record is not of that kind). Records live
    // as long as the loaded lists.
    static inline engine::Event<SkinDataZ*> OnChangeUsingSkin;
    static inline engine::Event<HatDataZ*> OnChangeUsingHat;

private:
    engine::Routine LoadDatas();
    void OnChangeUsing(const std::string& listID, ShopDataZ* data);

    bool isLoaded_ = false;
    bool loading_ = false;
    engine::Subscription usingSub_, reachSub_;
};
