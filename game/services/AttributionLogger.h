#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/util/Singleton.h"

namespace engine {
struct AdInfo;
}

namespace API::LogEvent {

// Starts the attribution client once the ads are initialised and forwards every ad revenue
// report to it (network, mediation kind, revenue in USD, country, unit, format, placement).
class AttributionLogger : public KeloExtension::Singleton<AttributionLogger> {
public:
    void Start() override;
    void OnDestroy() override;

private:
    void StartAttribution();
    void OnRevenue(const engine::AdInfo& info);

    std::vector<engine::Subscription> subscriptions;
    bool started = false;
};

}  // namespace API::LogEvent
