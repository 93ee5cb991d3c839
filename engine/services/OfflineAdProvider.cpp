/*
 * Simulates an ad network: each load is a countdown that ends in a fill or no-fill draw, and each
 * show is a Screen that counts down and can be closed. Time advances only in Update, which moves
 * both by the real frame time and reports through host_, so Attach has to come before Show and
 * before a load falls due. A closed screen moves from screen_ to closed_ and is freed one Update
 * later.
 */
#include "engine/services/OfflineAdProvider.h"

#include <algorithm>

#include "engine/core/Settings.h"

namespace engine {

class OfflineAdProvider::Screen final : public AdScreen {
public:
    Screen(OfflineAdProvider& owner, AdFormat format, std::string unit, std::string placement, double seconds)
        : owner_(owner),
          format_(format),
          unit_(std::move(unit)),
          placement_(std::move(placement)),
          left_(seconds) {}

    AdFormat Format() const override { return format_; }
    const std::string& Placement() const override { return placement_; }
    double SecondsLeft() const override { return std::max(0.0, left_); }
    // A rewarded ad can be closed at any time, losing the reward if the countdown is still
    // running; other formats have to reach zero first.
    bool CanClose() const override { return !closed_ && (format_ == AdFormat::Rewarded || left_ <= 0); }
    bool RewardEarned() const override { return rewarded_; }
    void Close() override {
        if (!CanClose()) return;
        // Set before the reports, so a Close or Click made from inside them does nothing.
        closed_ = true;
        owner_.host_->ReportClosed(unit_);
        owner_.host_->ReportScreenClosed();
    }
    void Click() override {
        if (!closed_) owner_.host_->ReportClicked(unit_);
    }

    void Tick(double dt) {
        if (closed_) return;
        left_ -= dt;
        if (left_ <= 0 && format_ == AdFormat::Rewarded && !rewarded_) {
            rewarded_ = true;
            owner_.host_->ReportReward(unit_, AdReward{});
        }
    }
    bool Closed() const { return closed_; }

private:
    OfflineAdProvider& owner_;
    AdFormat format_;
    std::string unit_;
    std::string placement_;
    double left_;
    bool rewarded_ = false;
    bool closed_ = false;
};

OfflineAdProvider::OfflineAdProvider()
    : fillRate_(std::clamp(Settings::GetNumber("ads.offline.fill_rate", 1.0), 0.0, 1.0)),
      latency_(std::max(0.0, Settings::GetNumber("ads.offline.load_latency_seconds", 1.0))),
      revenue_(std::max(0.0, Settings::GetNumber("ads.offline.revenue", 0.001))),
      countdown_(std::max(0.0, Settings::GetNumber("ads.offline.countdown_seconds", 5.0))),
      random_(static_cast<uint64_t>(Settings::GetNumber("ads.offline.seed", 1, 0, 9007199254740992.0))) {
    // autoClose_ stays empty when the setting is absent, so AutoClose can follow presenter_ as it
    // changes.
    if (Settings::Get("ads.offline.auto_close"))
        autoClose_ = Settings::GetBool("ads.offline.auto_close", true);
}

OfflineAdProvider::~OfflineAdProvider() = default;

bool OfflineAdProvider::AutoClose() const {
    return autoClose_.value_or(!presenter_);
}

void OfflineAdProvider::Load(AdFormat, const std::string& unit) {
    loads_.push_back({unit, latency_});
}

void OfflineAdProvider::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    screen_ = std::make_unique<Screen>(*this, format, unit, placement, countdown_);
    host_->ReportDisplayed(unit);
    host_->ReportScreenOpened(*screen_);
}

void OfflineAdProvider::Update(double realDeltaSeconds) {
    closed_.reset();
    // Due loads are copied out and erased before any report, because a host that calls Load from a
    // report would grow loads_ while it was being walked. With latency 1 and frames of 0.4 s, a
    // load goes 0.6, 0.2, -0.2 and is reported on the third Update.
    std::vector<PendingLoad> due;
    for (auto& load : loads_) {
        load.secondsLeft -= realDeltaSeconds;
        if (load.secondsLeft <= 0) due.push_back(load);
    }
    std::erase_if(loads_, [](const PendingLoad& l) { return l.secondsLeft <= 0; });
    for (auto& load : due) {
        // fill_rate 1 always fills and 0 never does; Value() is in [0, 1).
        if (random_.Value() < fillRate_) {
            host_->ReportLoaded(load.unit, "Offline", revenue_);
        } else {
            host_->ReportLoadFailed(
                load.unit, AdError{AdErrorCode::NoFill, "no offline ad available", "offline: no fill"});
        }
    }
    if (screen_) {
        screen_->Tick(realDeltaSeconds);
        // Tick runs first, so a rewarded ad has reported its reward before this closes it.
        if (!screen_->Closed() && AutoClose() && screen_->SecondsLeft() <= 0) screen_->Close();
        if (screen_->Closed()) closed_ = std::move(screen_);
    }
}

AdScreen* OfflineAdProvider::ShowingScreen() {
    return screen_ && !screen_->Closed() ? screen_.get() : nullptr;
}

}  // namespace engine
