/*
 * Passes ad revenue from AdManager's static events on to the attribution client. Start subscribes,
 * initialisation runs at most once through StartAttribution, and OnRevenue turns each report into
 * one record.
 */
#include "game/services/AttributionLogger.h"

#include "engine/core/Runtime.h"
#include "engine/services/AdTypes.h"
#include "engine/services/Attribution.h"
#include "game/services/AdManager.h"

namespace API::LogEvent {
namespace {

// Null once the runtime is gone or has no such service, so callers test it on each use.
engine::Attribution* Service() {
    return engine::Runtime::Exists() ? engine::Runtime::Current().Get<engine::Attribution>() : nullptr;
}

}  // namespace

void AttributionLogger::Start() {
    using API::Ads::AdManager;
    subscriptions.push_back(
        AdManager::OnAdsRevenuePaid.Subscribe([this](const engine::AdInfo& a) { OnRevenue(a); }));
    // Subscribing before the IsAdsInited test leaves no gap; if both paths fire, `started` stops
    // the second.
    subscriptions.push_back(AdManager::OnInitilized.Subscribe([this] { StartAttribution(); }));
    // The ads may have been initialised before this scene's first frame reached us.
    if (AdManager* ads = AdManager::Ins(); ads && ads->IsAdsInited()) StartAttribution();
}

void AttributionLogger::OnDestroy() {
    subscriptions.clear();
    Singleton::OnDestroy();
}

void AttributionLogger::StartAttribution() {
    if (started) return;
    // Set before the service lookup, so a missing service is not tried again.
    started = true;
    if (engine::Attribution* attribution = Service()) attribution->Initialise();
}

void AttributionLogger::OnRevenue(const engine::AdInfo& a) {
    engine::Attribution* attribution = Service();
    if (!attribution) return;
    API::Ads::AdManager* ads = API::Ads::AdManager::Ins();
    engine::AdRevenue revenue;
    revenue.network = a.networkName;
    // Without an ad manager the revenue is still reported, with mediation kind and country empty.
    revenue.mediation = ads ? ads->MediationKind() : std::string();
    revenue.value = a.revenue;
    revenue.currency = "USD";
    revenue.extra = {{"country", ads ? ads->CountryCode() : std::string()},
                     {"ad_unit", a.adUnitId},
                     {"ad_type", std::string(engine::AdFormatName(a.format))},
                     {"placement", a.placement}};
    attribution->LogAdRevenue(revenue);
}

}  // namespace API::LogEvent
