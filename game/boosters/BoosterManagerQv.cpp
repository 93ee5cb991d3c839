/*
 * Runs timed boosters and decides when to offer the player help in the gift screen. Update first
 * ends the boosts that ran out, then tests the speed and falling offers; the shield offer is asked
 * for through CheckShowShield. Offers go through ShowOffer, which holds isShowingAds until the
 * gift screen closes, so one offer blocks the next. An accepted booster reaches StartBoost, which
 * keeps running_ and usingBoosterIDs in step. Game events feed the death count and the moving time
 * that the offers are judged by.
 */
#include "game/boosters/BoosterManagerQv.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/app/CheckPointQv.h"
#include "game/app/GameplayManagerQv.h"
#include "game/app/WorldLoaderQv.h"
#include "game/boosters/BoosterZ.h"
#include "game/data/DataManagerQv.h"
#include "game/data/ListWorldDataZ.h"
#include "game/data/RoomDataZ.h"
#include "game/data/ShopDataZ.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/PlayerQv.h"
#include "game/services/AdManager.h"
#include "game/services/AppRemoteDatasQv.h"
#include "game/ui/BasePopupGUI.h"
#include "game/ui/GUIController.h"
#include "game/ui/shop/GiftGUIQv.h"
#include "game/util/GameAnalytics.h"

namespace {

// Seconds between falling helps before any increase; 30 is used when there is no remote values
// object.
float BaseFallDelay() {
    const AppRemoteDatasQv* remote = AppRemoteDatasQv::Ins();
    return remote ? remote->TimeDelayShowFlyVehicle : 30.0f;
}

float FallDelayIncrease() {
    const AppRemoteDatasQv* remote = AppRemoteDatasQv::Ins();
    return remote ? remote->TimeDelayShowFlyVehicleIncrease : 30.0f;
}

GiftGUIQv* Gift() {
    return KeloExtension::GUI::GUIController::Ins()->GetGUI<GiftGUIQv>();
}

}  // namespace

void BoosterManagerQv::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v("flyVehicles", flyVehicles);
    v("shieldBooster", shieldBooster);
    v("flyBooster", flyBooster);
    v("speedBooster", speedBooster);
    v("fallVelocityHelp", fallVelocityHelp);
    v("timeToShowSpeed", timeToShowSpeed);
    v("numDieToShowShield", numDieToShowShield);
}

void BoosterManagerQv::Start() {
    running_.reserve(8);
    subs_.push_back(CheckPointQv::OnReachRoom.Subscribe(
        [this](const std::shared_ptr<RoomDataZ>& room) { OnReachRoom(room); }));
    // Each raise adds one frame's time, so time spent standing still does not bring the speed
    // offer closer.
    subs_.push_back(PlayerQv::OnMove.Subscribe([this] { timePlayerMove += engine::Time::DeltaTime(); }));
    // Blocks on the falling help do not outlast a world load: the count starts again from zero.
    subs_.push_back(WorldLoaderQv::OnLoadedNewWorld.Subscribe([this] { blockCount_ = 0; }));
    subs_.push_back(PlayerQv::OnHitTrapGround.Subscribe([this] { FallHelp(); }));
    subs_.push_back(PlayerQv::OnDead.Subscribe([this] { OnPlayerDie(); }));
    fallHelpCaller.SetDelayTime(BaseFallDelay());
    if (GameplayManagerQv* gameplay = GameplayManagerQv::Ins()) {
        // The callback is stored in the gameplay manager and may be called after this object is
        // gone, so it holds a Ref and tests it.
        engine::Ref<BoosterManagerQv> self(this);
        gameplay->UseShieldBooster = [self](const std::string& placement) {
            BoosterManagerQv* me = self.Get();
            GameplayManagerQv* g = GameplayManagerQv::Ins();
            if (!me) return;
            // The gameplay manager's own shield, when set, wins over the one authored here.
            me->UseBooster(g && g->shieldBooster ? g->shieldBooster : me->shieldBooster, placement);
        };
    }
    StartRoutine(WaitForData());
}

void BoosterManagerQv::SetUp() {
    // Authoring mistakes, told once when the manager is created (the content check sees them too).
    if (flyVehicles.empty())
        engine::Log::Warning(
            "BoosterManagerQv: flyVehicles is empty; a falling player is offered no vehicle");
    for (const auto& booster : {shieldBooster, flyBooster, speedBooster}) {
        if (!booster)
            engine::Log::Warning(
                "BoosterManagerQv: a booster of the offers is not set; that offer never comes");
    }
}

void BoosterManagerQv::OnDestroy() {
    // These handlers capture this directly, so they must be gone before the object is.
    subs_.clear();
    Singleton::OnDestroy();
}

// Seeds currentRoom from the save, because CheckSpeedOffer returns at once while it is null. The
// instance is looked up on each test, as the data manager may not exist yet when the wait begins.
engine::Routine BoosterManagerQv::WaitForData() {
    co_await engine::WaitUntil{[] { return DataManagerQv::Ins() && DataManagerQv::Ins()->IsLoaded(); }};
    DataManagerQv* data = DataManagerQv::Ins();
    if (data && data->Worlds) currentRoom = data->Worlds->GetLastUnlockedRoom();
}

PlayerQv* BoosterManagerQv::Player() const {
    GameplayManagerQv* gameplay = GameplayManagerQv::Ins();
    return gameplay ? gameplay->player.Get() : nullptr;
}

void BoosterManagerQv::Update() {
    // Comes before the offers, so that CheckSpeedOffer does not take a boost that ran out this
    // frame for a running one.
    UpdateBoosts();
    // The L key opens the speed offer without the moving-time test and without marking the room's
    // offer as made.
    if (engine::Input::GetKeyDown(engine::Key::L) && speedBooster && !OfferBlocked())
        ShowGetBooster(speedBooster, nullptr);
    CheckSpeedOffer();
    CheckFallHelp();
}

// --- boosters ------------------------------------------------------------------------------

void BoosterManagerQv::UseBooster(const std::shared_ptr<BoosterZ>& booster, const std::string& placement) {
    if (!booster) return;
    DataManagerQv* data = DataManagerQv::Ins();
    // The event names the last unlocked room, which need not be currentRoom when the player is in
    // an earlier one.
    std::shared_ptr<RoomDataZ> room = data && data->Worlds ? data->Worlds->GetLastUnlockedRoom() : nullptr;
    GameAnalytics::LogEvent(
        "use_booster",
        {AnalyticsParam::Text("id", booster->ID), AnalyticsParam::Text("placement", placement),
         AnalyticsParam::Text("room", room ? room->ID : std::string()), DataManagerQv::ViewParam()});
    StartBoost(booster);
}

bool BoosterManagerQv::IsBoosting(const BoosterZ& booster) const {
    return usingBoosterIDs.count(booster.ID) > 0;
}

void BoosterManagerQv::StartBoost(const std::shared_ptr<BoosterZ>& booster) {
    if (booster->TimeUse <= 0) {
        engine::Log::WarningOnce("booster-time:" + booster->ID, "BoosterManagerQv: booster '" + booster->ID +
                                                                    "' has no TimeUse; it is not used");
        return;
    }
    // The time is restarted, not added: a 30 s booster taken again with 10 s left ends 30 s from
    // now, not 40.
    const double end = engine::Time::GameTimeD() + booster->TimeUse;
    auto it = std::find_if(running_.begin(), running_.end(),
                           [&](const Running& r) { return r.booster->ID == booster->ID; });
    if (it != running_.end()) {
        it->endTime = end;
    } else {
        running_.push_back({booster, end});
    }
    usingBoosterIDs.insert(booster->ID);
    // Also runs when a running booster is restarted, so Boost can be applied twice before the
    // single RemoveBoost.
    if (PlayerQv* player = Player()) booster->Boost(*player);
    OnUpdateBoosterState.Raise(booster.get(), true);
}

void BoosterManagerQv::EndBoost(size_t index) {
    // Moved out before the erase, so the booster lives on through the event and RemoveBoost.
    std::shared_ptr<BoosterZ> booster = std::move(running_[index].booster);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
    OnUpdateBoosterState.Raise(booster.get(), false);
    if (PlayerQv* player = Player()) booster->RemoveBoost(*player);
    // Erased last: during the event and RemoveBoost, IsBoosting still answers true for this
    // booster.
    usingBoosterIDs.erase(booster->ID);
}

void BoosterManagerQv::UpdateBoosts() {
    const double now = engine::Time::GameTimeD();
    // Goes from the end, so an erase does not shift entries still to be visited. The index is
    // tested again because EndBoost calls out to listeners, which may change the list.
    for (size_t i = running_.size(); i-- > 0;) {
        if (i < running_.size() && running_[i].endTime <= now) EndBoost(i);
    }
}

// --- offers --------------------------------------------------------------------------------

bool BoosterManagerQv::OfferBlocked() const {
    // Set by ShowOffer itself, so this covers the manager's own open offer; the tests below cover
    // the ad manager and other pop-ups.
    if (isShowingAds) return true;
    if (auto* ads = API::Ads::AdManager::Ins(); ads && ads->triggerCompleteMethod) return true;
    return KeloExtension::GUI::BasePopupGUI::HasOpeningPopup();
}

float BoosterManagerQv::SpeedOfferTime(const std::vector<float>& times, int deaths) {
    // No times means no wait: with 0, any moving time at all is enough for CheckSpeedOffer.
    if (times.empty()) return 0;
    // The death count picks the entry and stops at the last one: with {60, 40, 20}, 1 death gives
    // 40 and 5 deaths give 20.
    return times[static_cast<size_t>(std::clamp(deaths, 0, static_cast<int>(times.size()) - 1))];
}

float BoosterManagerQv::FallHelpDelay(float base, float increase, int declined) {
    // Grows in a straight line: base 30 and increase 30 give 90 s after 2 offers.
    return base + increase * static_cast<float>(declined);
}

// Returns true once the gift screen has been opened. On false, neither success nor closing is
// called, so a caller that owes someone an answer must give it itself, as CheckShowShield does.
bool BoosterManagerQv::ShowOffer(const std::string& id, const std::string& name,
                                 const std::string& description, int price,
                                 const std::shared_ptr<engine::Asset>& avatar, std::function<void()> success,
                                 Finish closing) {
    if (OfferBlocked()) return false;
    GiftGUIQv* gift = Gift();
    if (!gift) return false;
    // Raised before Open, so that an offer tried while the screen is opening is already blocked.
    isShowingAds = true;
    gift->Open();
    gift->SetUp(id, name, description, price, avatar, false, std::move(success));
    engine::Ref<BoosterManagerQv> self(this);
    gift->OnClose([self, closing = std::move(closing)] {
        if (BoosterManagerQv* me = self.Get()) me->isShowingAds = false;
        if (closing) closing();
    });
    return true;
}

// When the offer cannot be shown, finish is dropped without a call.
void BoosterManagerQv::ShowGetBooster(const std::shared_ptr<BoosterZ>& booster, Finish finish) {
    if (!booster) return;
    engine::Ref<BoosterManagerQv> self(this);
    ShowOffer(
        booster->ID, booster->Name, booster->Description, booster->Price, booster->Avatar,
        [self, booster] {
            if (BoosterManagerQv* me = self.Get()) me->UseBooster(booster, "popup");
        },
        std::move(finish));
}

void BoosterManagerQv::ShowGetVehicle(const std::shared_ptr<VehicleDataZ>& vehicle, Finish success) {
    if (!vehicle) return;
    engine::Ref<BoosterManagerQv> self(this);
    ShowOffer(
        vehicle->ID, vehicle->Name, vehicle->Description, vehicle->Price, vehicle->Avatar,
        [self, vehicle, success = std::move(success)] {
            if (GameplayManagerQv* gameplay = GameplayManagerQv::Ins())
                gameplay->UseVehicle(vehicle, "popup");
            BoosterManagerQv* me = self.Get();
            // Started directly and not through UseBooster, so no "use_booster" event is logged for
            // the booster that comes with the vehicle.
            if (me && me->flyBooster) me->StartBoost(me->flyBooster);
            if (success) success();
        },
        nullptr);
}

void BoosterManagerQv::ShowVehicle(const std::shared_ptr<VehicleDataZ>& vehicle) {
    engine::Ref<BoosterManagerQv> self(this);
    ShowGetVehicle(vehicle, [self] {
        if (BoosterManagerQv* me = self.Get()) {
            // Taking the vehicle undoes the growth of the delay; closing the offer without taking
            // it leaves the longer delay in force.
            me->timeShowFly = 0;
            me->ArmFallHelp(BaseFallDelay());
        }
    });
}

void BoosterManagerQv::ShowGetSkin(const std::shared_ptr<ShopDataZ>& skin) {
    if (!skin) return;
    ShowOffer(
        skin->ID, skin->Name, skin->Description, skin->Price, skin->Avatar, [skin] { skin->Own(""); },
        nullptr);
}

// The answer is false at once when no offer can be made, else true when the gift screen closes.
// True means that the offer was shown, not that the shield was taken.
void BoosterManagerQv::CheckShowShield(ShieldAnswer finish) {
    const bool allowed = !isGetShield && shieldBooster &&
                         std::find(numDieToShowShield.begin(), numDieToShowShield.end(),
                                   numPlayerDieInRoom) != numDieToShowShield.end();
    if (!allowed || OfferBlocked()) {
        if (finish) finish(false);
        return;
    }
    engine::Ref<BoosterManagerQv> self(this);
    // Shared because two places may need it: the closing callback, and the failure branch after
    // ShowOffer has taken that callback.
    auto answer = std::make_shared<ShieldAnswer>(std::move(finish));
    engine::Ref<BoosterManagerQv> me(this);
    const bool shown = ShowOffer(
        shieldBooster->ID, shieldBooster->Name, shieldBooster->Description, shieldBooster->Price,
        shieldBooster->Avatar,
        [self] {
            if (BoosterManagerQv* m = self.Get()) m->UseBooster(m->shieldBooster, "popup");
        },
        [me, answer] {
            // Set on closing whether or not the shield was taken, so the same death does not bring
            // a second offer.
            if (BoosterManagerQv* m = me.Get()) m->isGetShield = true;
            if (*answer) (*answer)(true);
        });
    if (!shown && *answer) (*answer)(false);
}

void BoosterManagerQv::CheckSpeedOffer() {
    if (isShowSpeed || !currentRoom || !currentRoom->ShowSpeedBooster || !speedBooster) return;
    if (IsBoosting(*speedBooster)) return;
    if (SpeedOfferTime(timeToShowSpeed, numPlayerDieInRoom) >= timePlayerMove) return;
    if (OfferBlocked()) return;  // comes as soon as the screen is clear
    // Stays set until OnReachRoom clears it, so this check makes one offer per room.
    isShowSpeed = true;
    ShowGetBooster(speedBooster, nullptr);
    timePlayerMove = 0;
}

void BoosterManagerQv::CheckFallHelp() {
    if (blockCount_ > 0 || OfferBlocked()) return;
    PlayerQv* player = Player();
    if (!player || !player->IsAlive || !player->IsActivated) return;
    // Falling speed is negative, so a faster fall lies below the limit: with a limit of -15, -20
    // goes on and -10 returns.
    if (player->Velocity().y >= fallVelocityHelp) return;
    if (fallHelpCaller.Call()) OfferFlyingVehicle();
}

// Answers a hit on trap ground. It shares fallHelpCaller with CheckFallHelp, so an offer made by
// either one delays both.
void BoosterManagerQv::FallHelp() {
    if (OfferBlocked()) return;
    if (fallHelpCaller.Call()) OfferFlyingVehicle();
}

// Sets the next time as well as the delay, since the next time may still be the one set under the
// old delay.
void BoosterManagerQv::ArmFallHelp(float delay) {
    fallHelpCaller.SetDelayTime(delay);
    fallHelpCaller.SetNextTime(engine::Time::GameTime() + delay);
}

void BoosterManagerQv::OfferFlyingVehicle() {
    if (flyVehicles.empty()) return;  // warned at start
    // Counted before the delay is worked out: with base 30 and increase 30, the first offer
    // already arms 60 s. ShowVehicle sets it back to the base if the vehicle is taken.
    ++timeShowFly;
    ArmFallHelp(FallHelpDelay(BaseFallDelay(), FallDelayIncrease(), timeShowFly));
    // The index is valid only as long as Range leaves out its upper end.
    std::shared_ptr<VehicleDataZ> vehicle =
        flyVehicles[engine::Runtime::Current().Rng().Range(0, static_cast<int>(flyVehicles.size()))];
    ShowVehicle(vehicle);
}

// --- the player and the rooms --------------------------------------------------------------

void BoosterManagerQv::OnPlayerDie() {
    ++numPlayerDieInRoom;
    // A death takes 10 s off the moving time, but never below zero: 25 becomes 15, and 4 becomes
    // 0.
    timePlayerMove = std::max(timePlayerMove - 10, 0.0f);
    // Lets CheckShowShield offer again when the new death count is a listed one.
    isGetShield = false;
}

// Starts the offers' counts afresh for the new room. Running boosts and the falling help's delay
// carry over.
void BoosterManagerQv::OnReachRoom(const std::shared_ptr<RoomDataZ>& room) {
    currentRoom = room;
    timePlayerMove = 0;
    numPlayerDieInRoom = 0;
    isGetShield = false;
    isShowSpeed = false;
}
