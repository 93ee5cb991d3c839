#pragma once

#include <map>
#include <string>

namespace engine {

class EventUploader;

// One ad impression's revenue, as the attribution service records it.
struct AdRevenue {
    std::string network;    // the ad network that served the impression
    std::string mediation;  // the mediation kind, e.g. "offline" for the built-in provider
    double value = 0;       // revenue [currency units]
    std::string currency = "USD";
    std::map<std::string, std::string> extra;  // extra text parameters (country, ad_unit, ...)
};

// Attribution client (a per-runtime service of the services module). Revenue records go
// through the same durable outbox as analytics events, on the "attribution" stream, as the
// event "ad_revenue" with the body {"network","mediation","value","currency","extra"}.
class Attribution {
public:
    explicit Attribution(EventUploader& uploader);

    // Starts the client with the app token from the setting "attribution.app_token" (sent to the
    // collector as a header, never logged or stored). Returns false, with one warning, when no
    // token is configured; revenue logged meanwhile is still recorded.
    bool Initialise();
    bool IsInitialised() const { return initialised_; }
    void LogAdRevenue(const AdRevenue& revenue);

private:
    EventUploader& uploader_;
    bool initialised_ = false;
};

}  // namespace engine
