#pragma once

#include <cstdint>

#include "engine/core/Fields.h"

namespace API::Ads {

// The ad policy's limits. Also the JSON of the remote value named by AdManagerConfig's
// RemoteConfigKey and of the saved copy "Settings"; the JSON keys are the field names.
struct AdsRemoteSetting {
    // Banner Settings
    bool IsShowBanner = true;     // banners may be shown
    bool IsBannerInStart = true;  // banner wanted at start (only logged)
    int32_t MaxClickBanner = 3;   // banner clicks after which no banner is shown or requested
    // Inter & Reward Video Settings
    int32_t TimeBetweenShowFull =
        20;  // least real time [s] after an interstitial or rewarded ad before the next interstitial
    int32_t MaxClickFull = 3;   // interstitial clicks after which none is requested
    int32_t MaxClickVideo = 3;  // rewarded-ad clicks after which none is requested
    // AOA Settings
    bool IsShowAOA = true;               // app-open ads may be shown
    float MaxTimeLoadAOAInStart = 10;    // how long the first app-open ad may take to load [s]
    int32_t TimeBetweenRefocusShow = 5;  // least wall-clock time [s] between two return app-open ads
    int32_t TimeBetweenInterRewardAOA =
        15;  // no return app-open ad within this real time [s] after an interstitial or rewarded ad closed
    bool IsRefocusShowAds = true;          // app-open ads on return to the game
    bool SkipAOAInFirstTimeLogin = false;  // no app-open ad at the very first start

    void Fields(engine::FieldVisitor& v) {
        v("IsShowBanner", IsShowBanner);
        v("IsBannerInStart", IsBannerInStart);
        v("MaxClickBanner", MaxClickBanner);
        v("TimeBetweenShowFull", TimeBetweenShowFull);
        v("MaxClickFull", MaxClickFull);
        v("MaxClickVideo", MaxClickVideo);
        v("IsShowAOA", IsShowAOA);
        v("MaxTimeLoadAOAInStart", MaxTimeLoadAOAInStart);
        v("TimeBetweenRefocusShow", TimeBetweenRefocusShow);
        v("TimeBetweenInterRewardAOA", TimeBetweenInterRewardAOA);
        v("IsRefocusShowAds", IsRefocusShowAds);
        v("SkipAOAInFirstTimeLogin", SkipAOAInFirstTimeLogin);
    }
};

}  // namespace API::Ads
