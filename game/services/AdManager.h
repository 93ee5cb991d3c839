#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/services/AdTypes.h"
#include "game/services/AdManagerConfig.h"
#include "game/services/AdsRemoteSetting.h"
#include "game/util/Singleton.h"

namespace engine {
class AdMediation;
}

namespace API::Ads {

// The game's one gate to the ad mediation SDK: keeps one interstitial, one rewarded and one
// app-open ad loaded, shows the banner on request and decides whether an ad may show now.
//
// Every caller gets exactly one answer: ShowFull's callback runs after the ad closes or, when no
// ad is shown, on the next frame; ShowRewardedVideo's callback gets true one frame after the
// reward, false one frame after a close or display failure without reward, and false at once
// when nothing is loaded. A request made while another ad of the same format is on screen is
// answered on its own and never replaces the waiting caller.
//
// Clocks: the interstitial spacing and the last-close time are real time; the start-up app-open
// wait is real time and its load budget game time; return app-open spacing is the wall clock.
// The SDK key and the unit ids come from the settings and never reach the log.
class AdManager : public KeloExtension::Singleton<AdManager> {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    // Interstitial; `callback` runs after the ad closes, or on the next frame when none shows.
    void ShowFull(const std::string& placement, std::function<void()> callback);
    // Rewarded; `callback(true)` when the reward was earned, otherwise `callback(false)`.
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback);
    void ShowBanner();
    void HideBanner();
    // `callback` is not used.
    void ShowAppOpen(const std::string& placement, std::function<void()> callback = {});

    // Not in development mode, the SDK ready and the spacing passed (logs the time left).
    bool CanShowFull();
    bool IsInterReady() const;
    bool IsRewardedReady() const;
    void ResetTimeShowFull();
    void ResetLastTimeCloseRewardInter();
    bool CanRequestVideo() const { return numClickReward < RemoteSettings.MaxClickVideo; }
    // True while the banner may still be clicked (clicks below MaxClickBanner).
    bool IsClickedMaxBanner() const { return numClickBanner < RemoteSettings.MaxClickBanner; }

    const AdManagerConfig& Configs() const { return AndroidConfigs; }
    bool SettingComplete() const { return settingComplete; }
    bool IsAdsInited() const { return isAdsInited; }
    bool IsAdsLeaveApp() const { return isAdsLeaveApp; }
    bool IsAOAShowed() const { return isAOAShowed; }
    // From the SDK's configuration once initialised ("" before).
    const std::string& CountryCode() const { return countryCode; }
    // The mediation kind of the SDK in use ("offline", "scripted"), for attribution.
    std::string MediationKind() const;

    static inline engine::Event<> OnInitilized;
    // format name, placement, ready
    static inline engine::Event<const std::string&, const std::string&, bool> OnCallShowAds;
    static inline engine::Event<const std::string&, const std::string&> OnShowAdsSucess;
    static inline engine::Event<const std::string&, const std::string&> OnClickAds;
    static inline engine::Event<> OnInterShowed;
    static inline engine::Event<> OnVideoShowed;
    // An app-open ad has left the screen: what lay under it is seen again.
    static inline engine::Event<> OnAppOpenClosed;
    static inline engine::Event<const engine::AdInfo&> OnAdsRevenuePaid;

    bool IsCheating = false;  // development mode: no ads, rewarded requests succeed at once
    bool showLog = true;
    AdManagerConfig AndroidConfigs;
    AdsRemoteSetting RemoteSettings;
    bool IsHideBanner = false;  // a hide was asked before the SDK was ready

    float timeFirstLoadAOA = 0;  // game time [s] when the first app-open wait began
    int numClickBanner = 0, numClickFull = 0, numClickReward = 0;
    bool isAreadyShowBanner = false;
    int curRetryFull = 0;
    int curRetryAOA = 0;                 // failed app-open loads in a row (back-off)
    float lastTimeShowFull = 0;          // real time [s] the interstitial spacing started
    std::function<void()> OnFullClosed;  // the caller waiting on the interstitial on screen
    bool firstShowAOACalled = false;
    // Real time [s] an interstitial or rewarded ad last closed; far in the past until one does.
    float lastTimeCloseRewardInter = -1e6f;
    bool needReopenBanner = false;
    bool triggerCompleteMethod = false;  // a rewarded ad is on screen without a reward yet
    int currentRetryRewardedVideo = 0;
    int maxRetryCount = 3;
    std::function<void(bool)> OnCompleteMethod;  // the caller waiting on the rewarded ad on screen

protected:
    void SetUp() override;

private:
    void Log(std::string_view text) const;
    void InitAds();
    void OnSdkInitialised(const engine::AdSdkConfiguration& configuration);
    void OnRemoteConfigFetched();
    void Subscribe(engine::AdFormat format);
    bool HasUnit(const std::string& unit, const char* what);

    void RequestInter();
    void RequestRewarded();
    void RequestBanner();
    void RequestAOA();
    void CloseFull();
    void CompleteRewarded(bool value);
    void StartupDecision();
    void RunNextFrame(std::function<void()> fn);
    engine::Routine NextFrameCall(std::function<void()> fn);
    engine::Routine AfterGameSeconds(float seconds, std::function<void()> fn);
    engine::Routine AfterRealSeconds(float seconds, std::function<void()> fn);

    engine::AdMediation* mediation = nullptr;
    std::vector<engine::Subscription> subscriptions;
    bool subscribed[4] = {false, false, false, false};
    bool settingComplete = false;
    bool isAdsInited = false;
    bool isAdsLeaveApp = false;
    bool isAOAShowed = false;
    bool bannerWanted = false;  // ShowBanner before the SDK was ready
    std::string countryCode;
    std::vector<std::string> missingUnitsLogged;
};

}  // namespace API::Ads
