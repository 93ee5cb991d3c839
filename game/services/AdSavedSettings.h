#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"
#include "game/services/AdsRemoteSetting.h"

// The ad policy's saved values (preferences store; bool as int 1/0, date-time as packed JSON).
class AdSavedSettings {
public:
    static constexpr const char* IS_SKIPPED_AOA = "IsSkippedAOA";                 // bool, default false
    static constexpr const char* NUM_INTER_SHOWED = "NumInterShowed";             // int, counted up to 3
    static constexpr const char* NUM_REWARD_SHOWED = "NumRewardShowed";           // int, counted up to 3
    static constexpr const char* LAST_TIME_REFOCUS_SHOW = "LastTimeRefocusShow";  // date-time
    static constexpr const char* SETTINGS = "Settings";                           // AdsRemoteSetting JSON

    static bool IsSkippedAOA();
    static void SetIsSkippedAOA(bool value);
    static int32_t NumInterShowed();
    static void SetNumInterShowed(int32_t value);
    static int32_t NumRewardShowed();
    static void SetNumRewardShowed(int32_t value);
    // Default: now − 1 day.
    static engine::DateTime LastTimeRefocusShow();
    static void SetLastTimeRefocusShow(const engine::DateTime& value);
    // The saved settings, or none when nothing readable is saved.
    static bool TryGetSettings(API::Ads::AdsRemoteSetting& out);
    static void SetSettings(const API::Ads::AdsRemoteSetting& value);
};
