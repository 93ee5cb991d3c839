/*
 * Builds a JSON body for each logged event and passes it to the uploader for storage. LogEvent
 * copies the user properties and session start into the body as they stand at that moment, so a
 * later SetUserProperty affects only later events. The session is kept in memory and advances only
 * through LogEvent.
 */
#include "engine/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/services/EventUploader.h"

namespace engine {
namespace {

double WallSeconds() {
    return static_cast<double>(DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) /
           DateTime::TicksPerSecond;
}

}  // namespace

Analytics::Analytics(EventUploader& uploader) : uploader_(uploader) {}

void Analytics::SetCollectionEnabled(bool enabled) {
    enabled_ = enabled;
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!enabled_) return;
    if (value.empty()) {
        userProperties_.erase(name);
    } else {
        userProperties_[name] = value;
    }
}

void Analytics::SetSessionTimeout(double seconds) {
    sessionTimeout_ = std::max(0.0, seconds);
}

void Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (!enabled_) return;
    double now = WallSeconds();
    // The gap runs from the previous event, not from the session start, so steady logging keeps
    // one session open. With the default 1800, events at 100, 1500 and 3000 s share session 100;
    // one at 4801 s starts a new session.
    if (sessionStart_ < 0 || now - lastEvent_ > sessionTimeout_) sessionStart_ = now;
    lastEvent_ = now;

    nlohmann::json params = nlohmann::json::array();
    for (const AnalyticsParameter& p : parameters) {
        nlohmann::json value;
        if (auto* text = std::get_if<std::string>(&p.value)) {
            value = *text;
        } else {
            value = std::get<double>(p.value);
        }
        params.push_back({{"name", p.name}, {"value", std::move(value)}});
    }
    nlohmann::json body = {
        {"params", std::move(params)}, {"user", userProperties_}, {"session", sessionStart_}};
    // Invalid UTF-8 in a parameter or property is replaced; in its default mode dump would throw.
    uploader_.Store("analytics", std::string(name),
                    body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    Log::Debug(Str("analytics: ", name));
}

int Analytics::PendingCount() const {
    return uploader_.PendingCount();
}

}  // namespace engine
