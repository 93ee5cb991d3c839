#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/AdProvider.h"
#include "engine/services/AdScreen.h"
#include "engine/services/AdTypes.h"

namespace engine {

// The callbacks of one ad format. All are raised on the main thread during the service pump at
// the start of a frame (Stage::Input), never inside the call that caused them.
struct AdFormatEvents {
    Event<const AdInfo&> loaded;
    Event<const std::string& /*unit*/, const AdError&> loadFailed;
    Event<const AdInfo&> displayed;
    Event<const AdInfo&, const AdError&> displayFailed;
    Event<const AdInfo&> clicked;
    Event<const AdInfo&> hidden;
    Event<const AdInfo&, const AdReward&> rewardReceived;  // rewarded ads only
    Event<const AdInfo&> revenuePaid;
};

// The ad mediation SDK stand-in (a per-runtime service of the services module).
//
// Units are named by ad-unit ids read from settings (UnitIdFromSettings); the SDK key is the
// setting "ads.sdk_key". Neither is ever logged. The provider is the built-in offline one
// unless SetProvider installs another before Initialise.
//
// Callback order, per full-screen ad (interstitial, rewarded, app-open):
//   Load  -> loaded | loadFailed                      (one of them, once per Load)
//   Show  -> displayFailed                            (not ready, already showing, or failed), or
//            displayed, revenuePaid, clicked*, rewardReceived (rewarded, at most once), hidden
// After hidden or displayFailed the unit is empty again and needs a new Load. A reward is always
// delivered before hidden (a provider reporting it late, within the same frame as the close, is
// put back in order; later than that it is dropped with a warning).
// Banner: Create -> loaded | loadFailed (retried after "ads.banner_retry_seconds", default 10);
//   the first time it is both loaded and shown -> revenuePaid; ClickBanner -> clicked.
class AdMediation : public AdProviderHost {
public:
    AdMediation();
    ~AdMediation() override;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // Replaces the provider; only before Initialise.
    void SetProvider(std::unique_ptr<AdProvider> provider);
    // Starts the SDK; `onInitialised` runs on the main thread at the next pump.
    void Initialise(std::function<void(const AdSdkConfiguration&)> onInitialised);
    bool IsInitialised() const { return initialised_; }
    // The unit id of a format from settings: "ads.unit.interstitial", "ads.unit.rewarded",
    // "ads.unit.app_open", "ads.unit.banner". Unset, the built-in offline provider's house unit
    // ("house_rewarded", ...) and empty for any other provider; set to "", the format is off.
    static std::string UnitIdFromSettings(AdFormat format);

    // Full-screen formats. Load while a load is running or an ad is ready is ignored.
    void Load(AdFormat format, const std::string& unit);
    bool IsReady(const std::string& unit) const;
    void Show(AdFormat format, const std::string& unit, const std::string& placement);

    // Banners.
    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unit, Color color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    // The UI reports a tap on a visible, loaded banner.
    void ClickBanner(const std::string& unit);
    const BannerState* Banner(const std::string& unit) const;

    AdFormatEvents& Events(AdFormat format) { return events_[static_cast<int>(format)]; }

    // The offline provider's ad screen, for the UI (nullptr when none is showing).
    AdScreen* ShowingScreen();
    Event<AdScreen&>& OnScreenOpened() { return onScreenOpened_; }
    Event<>& OnScreenClosed() { return onScreenClosed_; }
    // The UI says it draws ad screens; until then the offline provider closes its ads itself
    // when their countdown ends (unless the setting "ads.offline.auto_close" says otherwise).
    void SetScreenPresenter(bool present);
    const std::string& ProviderKind() const { return providerKind_; }

    // Advances the provider and delivers callbacks; called once per frame by the services module.
    void Update(double realDeltaSeconds);

    // AdProviderHost.
    void ReportLoaded(const std::string& unit, const std::string& network, double revenue) override;
    void ReportLoadFailed(const std::string& unit, const AdError& error) override;
    void ReportDisplayed(const std::string& unit) override;
    void ReportDisplayFailed(const std::string& unit, const AdError& error) override;
    void ReportClicked(const std::string& unit) override;
    void ReportReward(const std::string& unit, const AdReward& reward) override;
    void ReportClosed(const std::string& unit) override;
    void ReportScreenOpened(AdScreen& screen) override;
    void ReportScreenClosed() override;

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        AdInfo info;
        bool displayed = false;
        bool rewarded = false;
        bool revenuePaid = false;  // banners: this load's impression was counted
    };
    enum class Kind {
        Loaded,
        LoadFailed,
        Displayed,
        DisplayFailed,
        Clicked,
        Hidden,
        Reward,
        Revenue,
        Init,
        ScreenOpened,
        ScreenClosed
    };
    struct Pending {
        Kind kind;
        AdFormat format;
        AdInfo info;
        AdError error;
        AdReward reward;
    };

    Unit* Find(const std::string& unit);
    Unit* Claim(AdFormat format, const std::string& unit);
    void Post(Kind kind, const Unit& u, AdError error = {}, AdReward reward = {});
    void Fail(Kind kind, AdFormat format, const std::string& unit, AdErrorCode code, std::string message);
    void Deliver(const Pending& p);
    void EnsureProvider();
    void BannerImpression(Unit& u);

    std::unique_ptr<AdProvider> provider_;
    std::string providerKind_;
    std::map<std::string, Unit> units_;
    std::map<std::string, BannerState> banners_;
    std::map<std::string, double> bannerRetry_;  // unit -> seconds until the next load
    std::vector<Pending> queue_;
    std::function<void(const AdSdkConfiguration&)> onInitialised_;
    AdSdkConfiguration configuration_;
    bool initialised_ = false;
    bool initialising_ = false;
    std::string showingUnit_;
    AdFormatEvents events_[4];
    Event<AdScreen&> onScreenOpened_;
    Event<> onScreenClosed_;
    AdScreen* screen_ = nullptr;
};

}  // namespace engine
