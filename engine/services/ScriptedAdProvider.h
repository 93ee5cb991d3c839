#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/AdProvider.h"

namespace engine {

// A provider for tests: each load and show follows the next queued outcome (a default when
// none is queued), one provider report per frame, so tests can check what arrives when.
class ScriptedAdProvider : public AdProvider {
public:
    enum class LoadOutcome { Fill, NoFill, NetworkError };
    enum class ShowOutcome {
        WatchToEnd,        // displayed; (rewarded: reward); closed
        ClickThenWatch,    // displayed; clicked; (rewarded: reward); closed
        CloseEarly,        // displayed; closed without a reward
        FailToShow,        // display failed
        RewardAfterClose,  // displayed; closed and then the reward in the same frame (a late network)
    };

    std::string Kind() const override { return "scripted"; }
    void Attach(AdProviderHost& host) override { host_ = &host; }
    void Load(AdFormat format, const std::string& unit) override;
    void Show(AdFormat format, const std::string& unit, const std::string& placement) override;
    void Update(double realDeltaSeconds) override;

    // Outcomes for the next loads and shows, in order. Defaults: Fill, WatchToEnd.
    void QueueLoad(LoadOutcome outcome, double revenue = 0.01) { loads_.push_back({outcome, revenue}); }
    void QueueShow(ShowOutcome outcome) { shows_.push_back(outcome); }
    // Loads and shows asked of the provider so far.
    int LoadCalls() const { return loadCalls_; }
    int ShowCalls() const { return showCalls_; }

private:
    struct ScriptedLoad {
        LoadOutcome outcome;
        double revenue;
    };

    AdProviderHost* host_ = nullptr;
    std::deque<ScriptedLoad> loads_;
    std::deque<ShowOutcome> shows_;
    std::deque<std::function<void()>> steps_;  // one per frame
    int loadCalls_ = 0;
    int showCalls_ = 0;
};

}  // namespace engine
