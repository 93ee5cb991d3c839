#pragma once

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// One analytics parameter: a name and a text or number value. Counted numbers (days, minutes)
// are sent as decimal text; only revenue is a number.
struct AnalyticsParam {
    std::string name;
    std::variant<std::string, double> value;

    static AnalyticsParam Text(std::string name, std::string text) {
        return {std::move(name), std::move(text)};
    }
    static AnalyticsParam Number(std::string name, double number) { return {std::move(name), number}; }
    // The text value, or "" for a number.
    const std::string& TextValue() const;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParam> params;  // in the order they are sent
};

// The game's one way to report an analytics event. Records and managers call LogEvent; the
// analytics service connects itself as the sink when it starts. Until a sink is set, events are
// kept here in order (the newest 10 000), so tests and the first frames lose nothing: setting a
// sink hands it every kept event first, in order.
class GameAnalytics {
public:
    using Sink = std::function<void(const AnalyticsEvent&)>;

    static void LogEvent(std::string name, std::vector<AnalyticsParam> params = {});
    // nullptr detaches the sink; events are kept again from then on.
    static void SetSink(Sink sink);
    static bool HasSink();
    // Events logged while no sink was set, oldest first.
    static const std::deque<AnalyticsEvent>& Recorded();
    static void ClearRecorded();
};
