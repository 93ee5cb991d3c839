#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner };

// "INTER", "REWARDED", "APP_OPEN", "BANNER": the format label an ad-info record carries.
std::string_view AdFormatName(AdFormat format);

enum class AdErrorCode {
    Unspecified,
    NoFill,  // the provider had no ad for this request
    NetworkError,
    Timeout,
    NotInitialised,  // the SDK was used before Initialise
    UnknownUnit,     // empty unit id, or a unit used with two formats
    NotReady,        // show asked with no loaded ad
    AlreadyShowing,  // show asked while another full-screen ad is on screen
    DisplayFailed,   // the ad could not be put on screen
};

// The code's name for logs ("NoFill", "NotReady", ...).
std::string_view AdErrorCodeName(AdErrorCode code);

// What the SDK reports about one ad.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;  // the network that filled the request
    std::string placement;    // the placement given to show; empty before the show
    double revenue = 0;       // this impression's revenue [USD]
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
    std::string loadFailureInfo;  // provider details about a failed load (may be empty)
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

// Delivered with the initialised callback.
struct AdSdkConfiguration {
    std::string countryCode;  // two letters, from the setting "ads.country_code" (default "US")
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

// A banner's state, for the UI that draws the strip.
struct BannerState {
    std::string adUnitId;
    BannerPosition position = BannerPosition::BottomCenter;
    Color background{0, 0, 0, 0};
    bool loaded = false;
    bool visible = false;  // asked to show (drawn only once loaded)
};

}  // namespace engine
