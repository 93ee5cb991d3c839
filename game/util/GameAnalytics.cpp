/*
 * Passes analytics events to a single process-wide sink, or queues them while there is none.
 * LogEvent and SetSink share the state behind Get().
 */
#include "game/util/GameAnalytics.h"

namespace {

constexpr size_t kMaxKept = 10'000;

struct State {
    GameAnalytics::Sink sink;
    std::deque<AnalyticsEvent> kept;
};

State& Get() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static State state;
    return state;
}

}  // namespace

const std::string& AnalyticsParam::TextValue() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    const std::string* text = std::get_if<std::string>(&value);
    return text ? *text : none;
}

void GameAnalytics::LogEvent(std::string name, std::vector<AnalyticsParam> params) {
    State& s = Get();
    AnalyticsEvent event{std::move(name), std::move(params)};
    if (s.sink) {
        s.sink(event);
        return;
    }
    s.kept.push_back(std::move(event));
    if (s.kept.size() > kMaxKept) s.kept.pop_front();
}

void GameAnalytics::SetSink(Sink sink) {
    State& s = Get();
    s.sink = std::move(sink);
    if (!s.sink) return;
    // Moved out first, so a sink that calls ClearRecorded() cannot invalidate the loop.
    std::deque<AnalyticsEvent> kept = std::move(s.kept);
    s.kept.clear();
    for (const AnalyticsEvent& e : kept) s.sink(e);
}

bool GameAnalytics::HasSink() {
    return static_cast<bool>(Get().sink);
}

const std::deque<AnalyticsEvent>& GameAnalytics::Recorded() {
    return Get().kept;
}

void GameAnalytics::ClearRecorded() {
    Get().kept.clear();
}
