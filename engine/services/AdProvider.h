#pragma once

#include <string>

#include "engine/services/AdTypes.h"

namespace engine {

class AdScreen;

// What a provider reports back to the mediation layer. The mediation layer checks each report
// against the ad's state, puts the callbacks in the documented order and delivers them on the
// main thread; providers may report at any moment of their Update or of a Load/Show call.
class AdProviderHost {
public:
    virtual ~AdProviderHost() = default;
    virtual void ReportLoaded(const std::string& unit, const std::string& network, double revenue) = 0;
    virtual void ReportLoadFailed(const std::string& unit, const AdError& error) = 0;
    virtual void ReportDisplayed(const std::string& unit) = 0;
    virtual void ReportDisplayFailed(const std::string& unit, const AdError& error) = 0;
    virtual void ReportClicked(const std::string& unit) = 0;
    virtual void ReportReward(const std::string& unit, const AdReward& reward) = 0;
    virtual void ReportClosed(const std::string& unit) = 0;
    virtual void ReportScreenOpened(AdScreen& screen) = 0;
    virtual void ReportScreenClosed() = 0;
};

// A source of ads behind the mediation layer (the offline provider, the scripted one).
class AdProvider {
public:
    virtual ~AdProvider() = default;
    // The mediation kind, as attribution records it ("offline", "scripted").
    virtual std::string Kind() const = 0;
    // Called once before any Load; `host` outlives the provider's use of it.
    virtual void Attach(AdProviderHost& host) = 0;
    // Fetch an ad for `unit`; report Loaded or LoadFailed later (or at once).
    virtual void Load(AdFormat format, const std::string& unit) = 0;
    // Put the loaded full-screen ad of `unit` on screen; report Displayed or DisplayFailed, then
    // clicks, the reward (rewarded ads) and Closed.
    virtual void Show(AdFormat format, const std::string& unit, const std::string& placement) = 0;
    // Once per frame with the real (unscaled) frame time [s].
    virtual void Update(double realDeltaSeconds) = 0;
    // The full-screen ad the provider draws through the UI, if any is showing.
    virtual AdScreen* ShowingScreen() { return nullptr; }
    // Whether some UI draws AdScreens (the offline provider closes them itself otherwise).
    virtual void SetScreenPresenter(bool /*present*/) {}
};

}  // namespace engine
