/*
 * Runs the game's banner, interstitial, rewarded and app-open ads on the engine's mediation
 * service. SetUp loads the saved settings, starts the SDK and limits the start-up wait for an
 * app-open ad. Once the SDK answers, the Request methods subscribe to their format's events and
 * ask for an ad. The handlers installed by Subscribe then drive the cycle: they react to failed
 * loads, request the next ad and answer whoever asked for a show. Click limits and time gaps come
 * from RemoteSettings, which a remote fetch can replace. Callers' callbacks wait in OnFullClosed
 * and OnCompleteMethod until their ad ends.
 */
#include "game/services/AdManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "game/services/AdSavedSettings.h"
#include "game/services/MyAPIExtention.h"
#include "game/services/RemoteConfigHelper.h"
#include "game/services/RemoteConfigManager.h"
#include "game/util/KeloLogger.h"

// Overwrites whatever ids the record held, so it has to run before any code tests or uses a unit
// id. An id that ends up empty counts as a format that is not configured.
void MediationConfigs::LoadFromSettings() {
    SdkKey = engine::Settings::Get("ads.sdk_key", "");
    InterID = engine::AdMediation::UnitIdFromSettings(engine::AdFormat::Interstitial);
    RewardedID = engine::AdMediation::UnitIdFromSettings(engine::AdFormat::Rewarded);
    AppOpenAdsID = engine::AdMediation::UnitIdFromSettings(engine::AdFormat::AppOpen);
    BannerID = engine::AdMediation::UnitIdFromSettings(engine::AdFormat::Banner);
}

namespace API::Ads {
namespace {

using engine::AdFormat;
using engine::AdInfo;

// Lets the log tell whether a unit is configured without printing the id itself.
const char* Configured(const std::string& unit) {
    return unit.empty() ? "(not set)" : "(set)";
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// 2, 4, 8, ... 64 seconds after the n-th failure in a row.
float BackOffSeconds(int failures) {
    return std::pow(2.0f, static_cast<float>(std::min(6, failures)));
}

}  // namespace

void AdManager::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v("IsCheating", IsCheating);
    v("showLog", showLog);
    v("AndroidConfigs", AndroidConfigs);
}

void AdManager::Log(std::string_view text) const {
    if (showLog) KeloExtension::KeloLogger::Log(KeloExtension::KeloLogger::AdManager, text);
}

std::string AdManager::MediationKind() const {
    return mediation ? mediation->ProviderKind() : std::string();
}

// The order matters: the saved settings must be in RemoteSettings before InitAds, because the
// requests it leads to check click limits there, and InitAds must run before the app-open test
// below, because it fills in both mediation and the unit ids.
void AdManager::SetUp() {
    subscriptions.push_back(API::RemoteConfig::RemoteConfigManager::OnFetchComplete.Subscribe(
        [this] { OnRemoteConfigFetched(); }));
    AdSavedSettings::TryGetSettings(RemoteSettings);
    InitAds();
    // Remote values applied before this manager existed still count.
    if (auto* remote = API::RemoteConfig::RemoteConfigManager::Ins(); remote && remote->IsFetchedDatas())
        OnRemoteConfigFetched();
    timeFirstLoadAOA = engine::Time::GameTime();
    if (!mediation || AndroidConfigs.Mediation.AppOpenAdsID.empty()) {
        // No app-open ad can ever load: the start-up wait for one is over before it begins, so the
        // loading screen takes its short fill instead of the whole budget.
        Log("No app-open unit: start-up AOA wait skipped");
        isAOAShowed = true;
        firstShowAOACalled = true;
        return;
    }
    // Ends the start-up wait if no app-open ad has loaded in time. Setting firstShowAOACalled also
    // makes StartupDecision return early, so an ad that loads later does not appear over a game
    // already under way. This limit runs in real time, while StartupDecision measures its own wait
    // in game time.
    StartRoutine(AfterRealSeconds(RemoteSettings.MaxTimeLoadAOAInStart, [this] {
        if (firstShowAOACalled) return;
        Log("Cant show AOA. Time Over!");
        isAOAShowed = true;
        firstShowAOACalled = true;
    }));
}

void AdManager::OnDestroy() {
    // The handlers capture a bare this, so the subscriptions have to go before the manager does.
    subscriptions.clear();
    Singleton::OnDestroy();
}

void AdManager::InitAds() {
    Log("InitAds");
    AndroidConfigs.Mediation.LoadFromSettings();
    const MediationConfigs& m = AndroidConfigs.Mediation;
    Log(engine::Str("Show full id: ", Configured(m.InterID)));
    Log(engine::Str("RV id: ", Configured(m.RewardedID)));
    Log(engine::Str("Banner id: ", Configured(m.BannerID)));
    Log(engine::Str("AOA id: ", Configured(m.AppOpenAdsID)));
    // Starts the interstitial interval at start-up, so the first one has to wait a full
    // TimeBetweenShowFull as well.
    lastTimeShowFull = engine::Time::RealTime();
    mediation = engine::Runtime::Current().Get<engine::AdMediation>();
    if (!mediation) {
        engine::Log::Error("[Ad Manager] no ad mediation service in this runtime; ads are off");
        return;
    }
    // The SDK may answer after this manager is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<AdManager> self(this);
    mediation->Initialise([self](const engine::AdSdkConfiguration& configuration) {
        if (self) self->OnSdkInitialised(configuration);
    });
}

// Asks for the first ad of each format, then opens the gate for showing. RequestBanner has to come
// before ShowBanner because it creates the banner that is shown.
void AdManager::OnSdkInitialised(const engine::AdSdkConfiguration& configuration) {
    countryCode = configuration.countryCode;
    RequestRewarded();
    RequestInter();
    RequestBanner();
    if (RemoteSettings.IsBannerInStart && !IsHideBanner) Log("IsBannerInStart");
    RequestAOA();
    // Must be set before the ShowBanner call below, which would otherwise only set bannerWanted
    // again, and that is cleared right after. It also precedes OnInitilized, so listeners find the
    // manager ready.
    isAdsInited = true;
    Log("AdsInited");
    if (bannerWanted && !IsHideBanner) ShowBanner();
    bannerWanted = false;
    OnInitilized.Raise();
}

// Puts the fetched settings in force, or falls back to the saved ones when the value is empty or
// does not parse. It can run from the fetch event or directly from SetUp, and settingComplete
// becomes true on every path, so it means that the decision is made, not that remote values were
// found.
void AdManager::OnRemoteConfigFetched() {
    const std::string& key = AndroidConfigs.RemoteConfigKey;
    std::string value = MyAPIExtention::CheckCorrect(API::RemoteConfig::RemoteConfigHelper::GetString(key));
    Log("Remote config is ready");
    Log(engine::Str("Key ", key, ": ", value));
    if (value.empty()) {
        AdSavedSettings::TryGetSettings(RemoteSettings);
    } else {
        // Parsed into a fresh record: a broken value never half-overwrites the settings in force.
        AdsRemoteSetting parsed;
        if (engine::FromJson(value, parsed)) {
            RemoteSettings = parsed;
            // Saved so that a later start, or a later fetch without a usable value, can fall back
            // on these settings.
            AdSavedSettings::SetSettings(RemoteSettings);
        } else {
            engine::Log::Warning("[Ad Manager] the remote ad settings do not parse; keeping the saved ones");
            AdSavedSettings::TryGetSettings(RemoteSettings);
        }
    }
    // Restarts the interstitial interval, so the gap from the settings now in force is counted
    // from this moment.
    lastTimeShowFull = engine::Time::RealTime();
    settingComplete = true;
}

// Tells whether a format may be requested. The message for each kind of unit is logged once only,
// since the requests are repeated by handlers and by callers.
bool AdManager::HasUnit(const std::string& unit, const char* what) {
    if (!unit.empty()) return true;
    if (std::find(missingUnitsLogged.begin(), missingUnitsLogged.end(), what) == missingUnitsLogged.end()) {
        missingUnitsLogged.push_back(what);
        Log(engine::Str("No ", what, " unit configured; not requested"));
    }
    return false;
}

// Installs a format's handlers once. The Request methods call this before every load, often from
// inside these same handlers, so without the subscribed flag each reload would add another set and
// every event would be handled several times.
void AdManager::Subscribe(AdFormat format) {
    int index = static_cast<int>(format);
    if (subscribed[index] || !mediation) return;
    subscribed[index] = true;
    engine::AdFormatEvents& e = mediation->Events(format);
    auto revenue = [this](const AdInfo& info) { OnAdsRevenuePaid.Raise(info); };
    subscriptions.push_back(e.revenuePaid.Subscribe(revenue));

    switch (format) {
        case AdFormat::Banner:
            subscriptions.push_back(e.clicked.Subscribe([this](const AdInfo&) {
                isAdsLeaveApp = true;
                ++numClickBanner;
                // The click is counted first, so the one that reaches the limit already hides the
                // banner: with MaxClickBanner at 3, the third click makes 3 >= 3. From then on
                // RequestBanner and ShowBanner refuse as well.
                if (numClickBanner >= RemoteSettings.MaxClickBanner && mediation)
                    mediation->HideBanner(AndroidConfigs.Mediation.BannerID);
            }));
            subscriptions.push_back(e.loadFailed.Subscribe(
                [this](const std::string&, const engine::AdError&) { Log("FailLoadBanner"); }));
            break;

        case AdFormat::Interstitial:
            subscriptions.push_back(e.loaded.Subscribe([this](const AdInfo& info) {
                curRetryFull = 0;
                Log(engine::Str("AdLoaded ", AdName::Inter, " ", info.networkName, " ",
                                engine::AdFormatName(info.format)));
            }));
            subscriptions.push_back(
                e.loadFailed.Subscribe([this](const std::string&, const engine::AdError& error) {
                    Log(engine::Str("Interstitial failed to load: ", engine::AdErrorCodeName(error.code)));
                    // Counted before the delay is worked out, so the first failure waits 2 seconds
                    // and the second 4. A successful load sets the count back to 0. This wait runs
                    // in game time, unlike the app-open retry, which uses real time.
                    ++curRetryFull;
                    StartRoutine(AfterGameSeconds(BackOffSeconds(curRetryFull), [this] { RequestInter(); }));
                }));
            subscriptions.push_back(e.displayed.Subscribe([this](const AdInfo& info) {
                lastTimeShowFull = engine::Time::RealTime();
                OnInterShowed.Raise();
                OnShowAdsSucess.Raise(AdName::Inter, info.placement);
                Log(engine::Str("AdDisplayed ", AdName::Inter, " ", info.networkName, " ",
                                engine::AdFormatName(info.format)));
            }));
            subscriptions.push_back(e.displayFailed.Subscribe([this](const AdInfo&,
                                                                     const engine::AdError& error) {
                engine::Log::Error(engine::Str("[Ad Manager] interstitial display failed: ", error.message));
                RequestInter();
                // The caller of ShowFull is waiting for its callback, so a failed display has to
                // finish the request just as a closed ad does.
                CloseFull();
            }));
            subscriptions.push_back(e.clicked.Subscribe([this](const AdInfo& info) {
                OnClickAds.Raise(AdName::Inter, info.placement);
                isAdsLeaveApp = true;
                ++numClickFull;
            }));
            subscriptions.push_back(e.hidden.Subscribe([this](const AdInfo&) {
                // Both clocks restart at closing, so time spent watching the ad does not count
                // toward the next interstitial or toward the gap before an app-open ad on refocus.
                lastTimeCloseRewardInter = engine::Time::RealTime();
                lastTimeShowFull = engine::Time::RealTime();
                RequestInter();
                CloseFull();
                // The stored count stops at 3, so it tells apart none, one, two, and three or more
                // interstitials.
                if (AdSavedSettings::NumInterShowed() < 3)
                    AdSavedSettings::SetNumInterShowed(AdSavedSettings::NumInterShowed() + 1);
            }));
            break;

        case AdFormat::Rewarded:
            subscriptions.push_back(
                e.loaded.Subscribe([this](const AdInfo&) { currentRetryRewardedVideo = 0; }));
            subscriptions.push_back(
                e.loadFailed.Subscribe([this](const std::string&, const engine::AdError& error) {
                    Log(engine::Str("Rewarded ad failed to load with error code: ",
                                    engine::AdErrorCodeName(error.code)));
                    // Retries at once, without a delay, but at most maxRetryCount times until a
                    // load succeeds and resets the counter. After that, a new request has to come
                    // from elsewhere, such as ShowRewardedVideo finding no ad ready.
                    if (currentRetryRewardedVideo < maxRetryCount) {
                        ++currentRetryRewardedVideo;
                        RequestRewarded();
                    }
                }));
            subscriptions.push_back(e.displayed.Subscribe([this](const AdInfo& info) {
                OnVideoShowed.Raise();
                OnShowAdsSucess.Raise(AdName::Reward, info.placement);
                lastTimeShowFull = engine::Time::RealTime();
            }));
            subscriptions.push_back(
                e.displayFailed.Subscribe([this](const AdInfo&, const engine::AdError& error) {
                    Log(engine::Str("Rewarded ad failed to display with error code: ",
                                    engine::AdErrorCodeName(error.code)));
                    RequestRewarded();
                    // The waiting caller must not wait for ever: no ad, no reward.
                    if (triggerCompleteMethod) {
                        triggerCompleteMethod = false;
                        CompleteRewarded(false);
                    }
                }));
            subscriptions.push_back(e.clicked.Subscribe([this](const AdInfo& info) {
                OnClickAds.Raise(AdName::Reward, info.placement);
                isAdsLeaveApp = true;
                ++numClickReward;
            }));
            subscriptions.push_back(
                e.rewardReceived.Subscribe([this](const AdInfo&, const engine::AdReward&) {
                    // Cleared here so that the hidden event that follows a reward does not
                    // complete the same request a second time with false.
                    triggerCompleteMethod = false;
                    RequestRewarded();
                    CompleteRewarded(true);
                    if (AdSavedSettings::NumRewardShowed() < 3)
                        AdSavedSettings::SetNumRewardShowed(AdSavedSettings::NumRewardShowed() + 1);
                }));
            subscriptions.push_back(e.hidden.Subscribe([this](const AdInfo&) {
                lastTimeCloseRewardInter = engine::Time::RealTime();
                lastTimeShowFull = engine::Time::RealTime();
                RequestRewarded();
                // Still set at closing means that no reward has arrived for this show, so the
                // caller is answered with false.
                if (triggerCompleteMethod) {
                    triggerCompleteMethod = false;
                    CompleteRewarded(false);
                }
            }));
            break;

        case AdFormat::AppOpen:
            subscriptions.push_back(e.loaded.Subscribe([this](const AdInfo&) {
                curRetryAOA = 0;
                StartupDecision();
            }));
            subscriptions.push_back(
                e.loadFailed.Subscribe([this](const std::string&, const engine::AdError& error) {
                    Log(engine::Str("LoadAOAFailed: ", engine::AdErrorCodeName(error.code), " ",
                                    error.loadFailureInfo, " - ", error.message));
                    // Back off instead of asking again at once: offline every load fails at once.
                    ++curRetryAOA;
                    StartRoutine(AfterRealSeconds(BackOffSeconds(curRetryAOA), [this] { RequestAOA(); }));
                }));
            subscriptions.push_back(e.displayed.Subscribe([this](const AdInfo& info) {
                OnShowAdsSucess.Raise(AdName::AOA, info.placement);
                // Read before HideBanner, which can itself set IsHideBanner. The hidden handler
                // brings the banner back only if it was not marked hidden here and ShowBanner had
                // accepted a request earlier.
                needReopenBanner = !IsHideBanner;
                HideBanner();
            }));
            subscriptions.push_back(e.displayFailed.Subscribe([this](const AdInfo&, const engine::AdError&) {
                Log("ShowAOAFailed");
                RequestAOA();
            }));
            subscriptions.push_back(e.clicked.Subscribe(
                [this](const AdInfo& info) { OnClickAds.Raise(AdName::AOA, info.placement); }));
            subscriptions.push_back(e.hidden.Subscribe([this](const AdInfo&) {
                RequestAOA();
                isAOAShowed = true;
                if (needReopenBanner && isAreadyShowBanner) ShowBanner();
                Log("AOA Hidden");
                OnAppOpenClosed.Raise();
            }));
            break;
    }
}

// --- banner ---------------------------------------------------------------------------------

void AdManager::RequestBanner() {
    if (numClickBanner >= RemoteSettings.MaxClickBanner) {
        Log("RequestCan'tRequest");
        return;
    }
    const std::string& unit = AndroidConfigs.Mediation.BannerID;
    if (!mediation || !HasUnit(unit, "banner")) return;
    Subscribe(AdFormat::Banner);
    mediation->CreateBanner(unit, AndroidConfigs.Mediation.BannerPosition);
    // Any colour other than Black gives white with alpha 0, which is a fully transparent
    // background.
    engine::Color background = AndroidConfigs.Mediation.BannerColor == BannerColor::Black
                                   ? engine::Color{0, 0, 0, 1}
                                   : engine::Color{1, 1, 1, 0};
    mediation->SetBannerBackgroundColor(unit, background);
}

void AdManager::ShowBanner() {
    if (IsCheating) return;
    if (!RemoteSettings.IsShowBanner) {
        Log("Can't Show Banner");
        return;
    }
    if (numClickBanner >= RemoteSettings.MaxClickBanner) {
        Log("Can't Request Banner");
        return;
    }
    // Recorded before the SDK check, so a request made too early still counts as a wish for the
    // banner when an app-open ad closes.
    isAreadyShowBanner = true;
    Log("ShowBanner: banner");
    if (!isAdsInited || !mediation) {
        bannerWanted = true;  // shown once the SDK is ready
        return;
    }
    mediation->ShowBanner(AndroidConfigs.Mediation.BannerID);
}

// Withdraws a waiting ShowBanner request too. Before the SDK is ready there is no banner to hide,
// so IsHideBanner is set instead, and OnSdkInitialised checks it before showing anything.
void AdManager::HideBanner() {
    Log("Hide banner");
    bannerWanted = false;
    if (isAdsInited && mediation) {
        mediation->HideBanner(AndroidConfigs.Mediation.BannerID);
    } else {
        IsHideBanner = true;
    }
}

// --- interstitial ---------------------------------------------------------------------------

void AdManager::RequestInter() {
    // Nothing is requested while an ad is already loaded, so handlers and callers can ask freely.
    // Once numClickFull reaches MaxClickFull, no further interstitial is loaded.
    if (!mediation || numClickFull >= RemoteSettings.MaxClickFull || IsInterReady()) return;
    if (!HasUnit(AndroidConfigs.Mediation.InterID, "interstitial")) return;
    Subscribe(AdFormat::Interstitial);
    mediation->Load(AdFormat::Interstitial, AndroidConfigs.Mediation.InterID);
}

bool AdManager::IsInterReady() const {
    return mediation && mediation->IsReady(AndroidConfigs.Mediation.InterID);
}

// Measures the gap since lastTimeShowFull, which is moved forward by interstitials and by rewarded
// ads. With TimeBetweenShowFull at 30 and 12 seconds elapsed, it logs 18 seconds left and returns
// false; at exactly 30 it returns true. It does not check whether an ad is loaded.
bool AdManager::CanShowFull() {
    if (IsCheating || !isAdsInited) return false;
    float elapsed = engine::Time::RealTime() - lastTimeShowFull;
    float left = std::max(0.0f, static_cast<float>(RemoteSettings.TimeBetweenShowFull) - elapsed);
    Log(engine::Str("Show full available in ", left, " "));
    return elapsed >= static_cast<float>(RemoteSettings.TimeBetweenShowFull);
}

// Shows an interstitial if one is loaded and the interval has passed. The callback runs either
// way, a frame after the ad closes or a frame after the refusal, so callers can continue their
// flow from it without asking whether an ad appeared.
void AdManager::ShowFull(const std::string& placement, std::function<void()> callback) {
    // A stored callback doubles as the mark that a request is open. It stays set until the frame
    // after closing, and overwriting it would lose the earlier caller's answer.
    if (OnFullClosed) {
        // An interstitial is still out for an earlier caller: this one is answered on its own.
        RunNextFrame(std::move(callback));
        return;
    }
    // Stored before Show, so the callback is already in place when the display events arrive.
    OnFullClosed = std::move(callback);
    if (isAdsInited && !IsCheating) {
        bool ready = IsInterReady();
        OnCallShowAds.Raise(AdName::Inter, placement, ready);
        if (CanShowFull() && ready) {
            isAdsLeaveApp = true;
            lastTimeShowFull = engine::Time::RealTime();
            Log("Show inter: interstitial");
            mediation->Show(AdFormat::Interstitial, AndroidConfigs.Mediation.InterID, placement);
            return;
        }
    }
    CloseFull();
}

void AdManager::CloseFull() {
    RunNextFrame([this] {
        // The member is emptied before the call, so the callback may itself call ShowFull and be
        // treated as a new request. The explicit nullptr is needed because a moved-from
        // std::function is not guaranteed to be empty.
        auto callback = std::move(OnFullClosed);
        OnFullClosed = nullptr;
        if (callback) callback();
    });
}

void AdManager::ResetTimeShowFull() {
    lastTimeShowFull = engine::Time::RealTime();
}

void AdManager::ResetLastTimeCloseRewardInter() {
    lastTimeCloseRewardInter = engine::Time::RealTime();
}

// --- rewarded -------------------------------------------------------------------------------

void AdManager::RequestRewarded() {
    if (!mediation || numClickReward >= RemoteSettings.MaxClickVideo || IsRewardedReady()) return;
    if (!HasUnit(AndroidConfigs.Mediation.RewardedID, "rewarded")) return;
    Subscribe(AdFormat::Rewarded);
    mediation->Load(AdFormat::Rewarded, AndroidConfigs.Mediation.RewardedID);
}

bool AdManager::IsRewardedReady() const {
    return mediation && mediation->IsReady(AndroidConfigs.Mediation.RewardedID);
}

// Answers the caller with true for a reward and false otherwise. While cheating, or when no ad can
// be shown, the callback runs at once inside this call; after a real ad it runs a frame later
// through CompleteRewarded.
void AdManager::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) {
    bool ready = IsRewardedReady();
    OnCallShowAds.Raise(AdName::Reward, placement, ready);
    if (IsCheating) {
        if (callback) callback(true);
        return;
    }
    // Both marks must be clear: triggerCompleteMethod drops as soon as the outcome is known, but
    // OnCompleteMethod is held until the next frame, and a new request in between would replace
    // the callback still to be answered.
    if (ready && isAdsInited && !triggerCompleteMethod && !OnCompleteMethod) {
        OnCompleteMethod = std::move(callback);
        triggerCompleteMethod = true;
        isAdsLeaveApp = true;
        Log("Show vd: rewarded");
        mediation->Show(AdFormat::Rewarded, AndroidConfigs.Mediation.RewardedID, placement);
        return;
    }
    RequestRewarded();
    if (callback) callback(false);
}

// Also restarts the interstitial interval, so an interstitial does not follow directly on a
// rewarded ad. The result is captured by value because the callback runs only in the next frame.
void AdManager::CompleteRewarded(bool value) {
    lastTimeShowFull = engine::Time::RealTime();
    RunNextFrame([this, value] {
        auto callback = std::move(OnCompleteMethod);
        OnCompleteMethod = nullptr;
        if (callback) callback(value);
    });
}

// --- app-open -------------------------------------------------------------------------------

void AdManager::RequestAOA() {
    if (!mediation || !HasUnit(AndroidConfigs.Mediation.AppOpenAdsID, "app-open")) return;
    Subscribe(AdFormat::AppOpen);
    mediation->Load(AdFormat::AppOpen, AndroidConfigs.Mediation.AppOpenAdsID);
}

// Decides once whether the first loaded app-open ad is shown. The loaded event comes again for
// later ads, and firstShowAOACalled keeps those from reopening the decision.
void AdManager::StartupDecision() {
    float waited = engine::Time::GameTime() - timeFirstLoadAOA;
    Log(engine::Str("Check show AOA: Total time Load: ", waited,
                    ". Max time load: ", RemoteSettings.MaxTimeLoadAOAInStart));
    if (firstShowAOACalled) return;
    firstShowAOACalled = true;
    if (waited > RemoteSettings.MaxTimeLoadAOAInStart) {
        Log("Skip AOA");
    } else if (!RemoteSettings.SkipAOAInFirstTimeLogin || AdSavedSettings::IsSkippedAOA()) {
        ShowAppOpen("first_open");
    } else {
        // The first start under this setting shows no ad and only stores the fact, so a later
        // start takes the branch above.
        AdSavedSettings::SetIsSkippedAOA(true);
    }
}

void AdManager::ShowAppOpen(const std::string& placement, std::function<void()>) {
    Log(engine::Str("Show AOA: ", placement));
    if (IsCheating || !RemoteSettings.IsShowAOA) {
        Log("Can't show AOA");
        isAOAShowed = true;
        return;
    }
    bool ready = mediation && mediation->IsReady(AndroidConfigs.Mediation.AppOpenAdsID);
    OnCallShowAds.Raise(AdName::AOA, placement, ready);
    if (ready) {
        mediation->Show(AdFormat::AppOpen, AndroidConfigs.Mediation.AppOpenAdsID, placement);
        isAdsLeaveApp = true;
    }
}

// Shows an app-open ad when the player returns to the game, provided that enough time has passed
// since the last refocus show and since the last interstitial or rewarded ad closed, and that the
// return is not from an ad.
void AdManager::OnApplicationFocus(bool focused) {
    Log(engine::Str("Application focuse: ", TrueFalse(focused)));
    if (!focused || !RemoteSettings.IsRefocusShowAds) return;
    engine::DateTime now = engine::DateTime::Now();
    // The last show is stored as a date, so this gap is measured by the calendar clock. Converting
    // both sides to UTC keeps a change of time zone from distorting it.
    double sinceLast =
        now.ToUniversalTime().SecondsSince(AdSavedSettings::LastTimeRefocusShow().ToUniversalTime());
    if (sinceLast < RemoteSettings.TimeBetweenRefocusShow) return;
    float realNow = engine::Time::RealTime();
    if (realNow - lastTimeCloseRewardInter < static_cast<float>(RemoteSettings.TimeBetweenInterRewardAOA)) {
        Log(engine::Str("Last time: ", lastTimeCloseRewardInter));
        Log(engine::Str("Last time: ", realNow));
        return;
    }
    if (isAdsLeaveApp) {
        isAdsLeaveApp = false;  // coming back from an ad
        return;
    }
    ShowAppOpen("app_unpause");
    AdSavedSettings::SetLastTimeRefocusShow(now);
}

// --- scheduling -----------------------------------------------------------------------------

void AdManager::RunNextFrame(std::function<void()> fn) {
    StartRoutine(NextFrameCall(std::move(fn)));
}

// The function is taken by value so that the coroutine holds its own copy across the suspension; a
// reference could outlive the caller's object. The same holds for the two timed routines below.
engine::Routine AdManager::NextFrameCall(std::function<void()> fn) {
    co_await engine::NextFrame{};
    if (fn) fn();
}

engine::Routine AdManager::AfterGameSeconds(float seconds, std::function<void()> fn) {
    co_await engine::WaitSeconds{seconds};
    fn();
}

engine::Routine AdManager::AfterRealSeconds(float seconds, std::function<void()> fn) {
    co_await engine::WaitRealSeconds{seconds};
    fn();
}

}  // namespace API::Ads
