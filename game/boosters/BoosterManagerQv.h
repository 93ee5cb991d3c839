#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/util/DelayCaller.h"
#include "game/util/Singleton.h"

namespace engine {
class Asset;
}
class BoosterZ;
class PlayerQv;
class RoomDataZ;
class ShopDataZ;
class VehicleDataZ;

// Applies boosters for their time and announces their start and end, and decides when to offer
// one for a rewarded ad: the speed booster after long moving in a room, the shield at a killing
// blow, a flying vehicle when the player falls or lands on trap ground, a skin when asked. Every
// offer goes through the gift pop-up. On the persistent manager root.
//
// Offers never stack: while one is open, or a rewarded ad or another pop-up is showing, the
// speed and fall offers wait and the shield question answers "not shown" at once, so no offer
// loses another's continuation.
class BoosterManagerQv : public KeloExtension::Singleton<BoosterManagerQv> {
public:
    using Finish = std::function<void()>;
    using ShieldAnswer = std::function<void(bool shown)>;

    void Fields(engine::FieldVisitor& v) override;
    // Listens to rooms, the player's moves, deaths and trap-ground landings and to world loads,
    // grants the revive's shield for the gameplay manager;
    // waits for the data lists for the current room.
    void Start() override;
    // The boosters' timers, the speed-offer check, the fall-help check; developer key L.
    void Update() override;
    void OnDestroy() override;

    // Logs "use_booster" ("id", "placement", "room" = the last unlocked room, "view") and puts
    // the booster in force for its TimeUse seconds of game time. A booster already in force runs
    // on one timer, restarted for its whole time (its start is announced again, its end once).
    void UseBooster(const std::shared_ptr<BoosterZ>& booster, const std::string& placement);
    bool IsBoosting(const BoosterZ& booster) const;
    // Offers the shield when the rules allow; `finish(shown)` says whether it was offered, once
    // the pop-up closes (at once when not offered).
    void CheckShowShield(ShieldAnswer finish);
    // The offers; each opens the gift pop-up unless an offer is already open (then nothing).
    void ShowGetBooster(const std::shared_ptr<BoosterZ>& booster, Finish finish);
    void ShowGetVehicle(const std::shared_ptr<VehicleDataZ>& vehicle, Finish success);
    void ShowVehicle(const std::shared_ptr<VehicleDataZ>& vehicle);
    void ShowGetSkin(const std::shared_ptr<ShopDataZ>& skin);
    // The player hit trap ground: the flying-vehicle offer when its delay has passed.
    void FallHelp();
    void TriggerShowBooster(const std::shared_ptr<BoosterZ>&) {}

    // Offer-blocking zones the player is inside (raised on entering one, lowered on leaving).
    int BlockCount() const { return blockCount_; }
    void SetBlockCount(int value) { blockCount_ = value; }
    // An offer may not open now: one is open, a rewarded ad plays or another pop-up is up.
    bool OfferBlocked() const;
    // The wait before the speed offer for `deaths` deaths in the room (0 without a list).
    static float SpeedOfferTime(const std::vector<float>& times, int deaths);
    // The wait before the next flying-vehicle offer after `declined` offers in a row.
    static float FallHelpDelay(float base, float increase, int declined);

    // Authored.
    std::vector<std::shared_ptr<VehicleDataZ>> flyVehicles;
    std::shared_ptr<BoosterZ> shieldBooster, flyBooster, speedBooster;
    KeloExtension::DelayCaller fallHelpCaller{30};
    float fallVelocityHelp = -18;  // [m/s] vertical velocity below which the player is falling
    std::vector<float> timeToShowSpeed;
    std::vector<int> numDieToShowShield;

    // State.
    std::set<std::string> usingBoosterIDs;
    bool isShowingAds = false;
    bool isGetShield = false;
    bool isShowSpeed = false;
    int timeShowFly = 0;
    float timePlayerMove = 0;
    int numPlayerDieInRoom = 0;
    std::shared_ptr<RoomDataZ> currentRoom;

    // A booster started (true) or ended (false).
    static inline engine::Event<BoosterZ*, bool> OnUpdateBoosterState;

protected:
    void SetUp() override;

private:
    struct Running {
        std::shared_ptr<BoosterZ> booster;
        double endTime = 0;  // game clock
    };
    engine::Routine WaitForData();
    void StartBoost(const std::shared_ptr<BoosterZ>& booster);
    void EndBoost(size_t index);
    void UpdateBoosts();
    void CheckSpeedOffer();
    void CheckFallHelp();
    void OfferFlyingVehicle();
    void ArmFallHelp(float delay);
    bool ShowOffer(const std::string& id, const std::string& name, const std::string& description, int price,
                   const std::shared_ptr<engine::Asset>& avatar, std::function<void()> success,
                   Finish closing);
    void OnReachRoom(const std::shared_ptr<RoomDataZ>& room);
    void OnPlayerDie();
    PlayerQv* Player() const;

    std::vector<Running> running_;
    int blockCount_ = 0;
    std::vector<engine::Subscription> subs_;
};
