#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class EventUploader;

// One event parameter: a name and a text or number value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

// Analytics client (a per-runtime service of the services module). Every logged event is
// stored in the durable outbox before the call returns and delivered later (EventUploader).
// An event's stored body: {"params":[{"name":..,"value":..},...] in the caller's order,
// "user":{properties at logging time}, "session":<start of the session, s since 1970 UTC>}.
class Analytics {
public:
    static constexpr std::string_view LoginEvent = "login";
    static constexpr std::string_view SignUpMethodProperty = "sign_up_method";

    explicit Analytics(EventUploader& uploader);

    // Off: events and property changes are dropped (not stored). On by default.
    void SetCollectionEnabled(bool enabled);
    bool CollectionEnabled() const { return enabled_; }
    // Attached to every later event; an empty value removes the property.
    void SetUserProperty(const std::string& name, const std::string& value);
    // A new session starts when more than this much wall-clock time [s] passed since the last
    // event (default 1800).
    void SetSessionTimeout(double seconds);
    void LogLogin() { LogEvent(LoginEvent); }
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
    // Events stored and not yet delivered.
    int PendingCount() const;

private:
    EventUploader& uploader_;
    bool enabled_ = true;
    std::map<std::string, std::string> userProperties_;
    double sessionTimeout_ = 1800;
    double sessionStart_ = -1;
    double lastEvent_ = -1;
};

}  // namespace engine
