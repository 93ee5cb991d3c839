/*
 * Hands ad revenue to the uploader as JSON events, and gives it the app token as a header separate
 * from those bodies. LogAdRevenue does not test initialised_, so a record is stored whichever
 * method runs first.
 */
#include "engine/services/Attribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/services/EventUploader.h"

namespace engine {

Attribution::Attribution(EventUploader& uploader) : uploader_(uploader) {}

bool Attribution::Initialise() {
    auto token = Settings::Get("attribution.app_token");
    // An empty token counts as missing. A failed start leaves the header and initialised_
    // untouched, so Initialise can be called again later.
    if (!token || token->empty()) {
        Log::Warning("attribution: no app token configured (setting attribution.app_token)");
        return false;
    }
    uploader_.SetHeader("X-Attribution-Token", *token);
    initialised_ = true;
    Log::Info("attribution: started");
    return true;
}

void Attribution::LogAdRevenue(const AdRevenue& revenue) {
    nlohmann::json body = {{"network", revenue.network},
                           {"mediation", revenue.mediation},
                           {"value", revenue.value},
                           {"currency", revenue.currency},
                           {"extra", revenue.extra}};
    uploader_.Store("attribution", "ad_revenue",
                    body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
