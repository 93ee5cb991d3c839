#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/services/AdTypes.h"

namespace API::Ads {

enum class BannerColor { Black = 0, NoColor = 1 };

// Ad-format names used in notifications and analytics.
struct AdName {
    static constexpr const char* Inter = "interstitial";
    static constexpr const char* Reward = "rewarded";
    static constexpr const char* AOA = "aoa";
};

}  // namespace API::Ads

ENGINE_ENUM(API::Ads::BannerColor, {"Black", 0}, {"NoColor", 1});
ENGINE_ENUM(engine::BannerPosition, {"TopLeft", 0}, {"TopCenter", 1}, {"TopRight", 2}, {"Centered", 3},
            {"BottomLeft", 4}, {"BottomCenter", 5}, {"BottomRight", 6});

// The SDK's identifiers and the banner's look. The SDK key and the four ad-unit ids are read
// from the settings ("ads.sdk_key", "ads.unit.*") when the ad manager starts, never authored and
// never logged; only the banner's position and colour are authored.
struct MediationConfigs {
    std::string SdkKey;  // secret; held only to tell whether one is configured
    std::string AppOpenAdsID;
    std::string InterID;
    std::string BannerID;
    std::string RewardedID;
    engine::BannerPosition BannerPosition = engine::BannerPosition::BottomCenter;
    API::Ads::BannerColor BannerColor = API::Ads::BannerColor::NoColor;

    // Reads the key and the unit ids from the settings.
    void LoadFromSettings();
    void Fields(engine::FieldVisitor& v) {
        v("BannerPosition", BannerPosition);
        v("BannerColor", BannerColor);
    }
};

namespace API::Ads {

struct AdManagerConfig {
    std::string RemoteConfigKey = "test_android";  // remote key whose value is the AdsRemoteSetting JSON
    MediationConfigs Mediation;

    void Fields(engine::FieldVisitor& v) {
        v("RemoteConfigKey", RemoteConfigKey);
        v("Mediation", Mediation);
    }
};

}  // namespace API::Ads
