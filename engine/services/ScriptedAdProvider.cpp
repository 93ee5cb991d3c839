/*
 * Turns each load and show request into queued closures and plays them to the host one per Update,
 * so no report is made from inside Load or Show. A request takes its outcome from the front of its
 * script queue when it is made and appends its steps to one shared queue, so the reports of
 * several ad units come out in the order of the requests. Attach has to come before the first step
 * is played, because the closures read host_ when they run.
 */
#include "engine/services/ScriptedAdProvider.h"

namespace engine {

void ScriptedAdProvider::Load(AdFormat, const std::string& unit) {
    ++loadCalls_;
    ScriptedLoad load{LoadOutcome::Fill, 0.01};
    // The outcome is fixed here and copied into the step, so a QueueLoad made after this call
    // affects only later loads.
    if (!loads_.empty()) {
        load = loads_.front();
        loads_.pop_front();
    }
    steps_.push_back([this, unit, load] {
        switch (load.outcome) {
            case LoadOutcome::Fill:
                host_->ReportLoaded(unit, "Scripted", load.revenue);
                break;
            case LoadOutcome::NoFill:
                host_->ReportLoadFailed(unit, AdError{AdErrorCode::NoFill, "scripted no fill", "scripted"});
                break;
            case LoadOutcome::NetworkError:
                host_->ReportLoadFailed(
                    unit, AdError{AdErrorCode::NetworkError, "scripted network error", "scripted"});
                break;
        }
    });
}

void ScriptedAdProvider::Show(AdFormat format, const std::string& unit, const std::string&) {
    ++showCalls_;
    ShowOutcome outcome = ShowOutcome::WatchToEnd;
    if (!shows_.empty()) {
        outcome = shows_.front();
        shows_.pop_front();
    }
    const bool rewarded = format == AdFormat::Rewarded;
    auto displayed = [this, unit] { host_->ReportDisplayed(unit); };
    auto reward = [this, unit] { host_->ReportReward(unit, AdReward{}); };
    auto closed = [this, unit] { host_->ReportClosed(unit); };
    switch (outcome) {
        case ShowOutcome::WatchToEnd:
            steps_.push_back(displayed);
            // A rewarded show takes three updates on this path, displayed, reward and closed; any
            // other format takes two.
            if (rewarded) steps_.push_back(reward);
            steps_.push_back(closed);
            break;
        case ShowOutcome::ClickThenWatch:
            steps_.push_back(displayed);
            steps_.push_back([this, unit] { host_->ReportClicked(unit); });
            if (rewarded) steps_.push_back(reward);
            steps_.push_back(closed);
            break;
        case ShowOutcome::CloseEarly:
            steps_.push_back(displayed);
            steps_.push_back(closed);
            break;
        case ShowOutcome::FailToShow:
            steps_.push_back([this, unit] {
                host_->ReportDisplayFailed(
                    unit, AdError{AdErrorCode::DisplayFailed, "scripted display failure", {}});
            });
            break;
        case ShowOutcome::RewardAfterClose:
            steps_.push_back(displayed);
            steps_.push_back([closed, reward] {
                closed();
                reward();
            });
            break;
    }
}

void ScriptedAdProvider::Update(double) {
    if (steps_.empty()) return;
    // The step leaves the queue before it runs, so a host callback that calls Load or Show only
    // adds work behind it, for a later Update.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
}

}  // namespace engine
