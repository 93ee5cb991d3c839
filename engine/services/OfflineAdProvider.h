#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/AdProvider.h"
#include "engine/services/AdScreen.h"

namespace engine {

// The built-in provider that works without a network. Settings (read when it is created):
//   ads.offline.fill_rate          share of loads that fill [0..1], default 1
//   ads.offline.load_latency_seconds  real time a load takes [s], default 1
//   ads.offline.revenue            revenue of one impression [USD], default 0.001
//   ads.offline.countdown_seconds  the full-screen countdown [s], default 5
//   ads.offline.seed               seed of the fill decisions, default 1
//   ads.offline.auto_close         close ads when the countdown ends; default: on while no UI
//                                  presents ad screens (see AdMediation::SetScreenPresenter)
// Its full-screen ad is an AdScreen the UI draws. A rewarded ad grants its reward when the
// countdown reaches zero, never before.
class OfflineAdProvider : public AdProvider {
public:
    OfflineAdProvider();
    ~OfflineAdProvider() override;

    std::string Kind() const override { return "offline"; }
    void Attach(AdProviderHost& host) override { host_ = &host; }
    void Load(AdFormat format, const std::string& unit) override;
    void Show(AdFormat format, const std::string& unit, const std::string& placement) override;
    void Update(double realDeltaSeconds) override;
    AdScreen* ShowingScreen() override;
    void SetScreenPresenter(bool present) override { presenter_ = present; }

private:
    class Screen;
    struct PendingLoad {
        std::string unit;
        double secondsLeft;
    };

    bool AutoClose() const;

    AdProviderHost* host_ = nullptr;
    double fillRate_;
    double latency_;
    double revenue_;
    double countdown_;
    std::optional<bool> autoClose_;
    bool presenter_ = false;
    Random random_;
    std::vector<PendingLoad> loads_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Screen> closed_;  // kept until the next frame: the UI may still hold it
};

}  // namespace engine
