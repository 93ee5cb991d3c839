/*
 * Persists the ad policy's few values through SaveExtension, each under its own key. Nothing is
 * cached here, so a read asks the store again on each call, and the scalar reads bring their own
 * fallback for a key that was never written.
 */
#include "game/services/AdSavedSettings.h"

#include "engine/core/JsonRecord.h"
#include "game/data/SaveExtension.h"

using KeloExtension::SaveExtension;

bool AdSavedSettings::IsSkippedAOA() {
    return SaveExtension::GetBool(IS_SKIPPED_AOA, false);
}
void AdSavedSettings::SetIsSkippedAOA(bool value) {
    SaveExtension::SetBool(IS_SKIPPED_AOA, value);
}
int32_t AdSavedSettings::NumInterShowed() {
    return SaveExtension::GetInt(NUM_INTER_SHOWED, 0);
}
void AdSavedSettings::SetNumInterShowed(int32_t value) {
    SaveExtension::SetInt(NUM_INTER_SHOWED, value);
}
int32_t AdSavedSettings::NumRewardShowed() {
    return SaveExtension::GetInt(NUM_REWARD_SHOWED, 0);
}
void AdSavedSettings::SetNumRewardShowed(int32_t value) {
    SaveExtension::SetInt(NUM_REWARD_SHOWED, value);
}
engine::DateTime AdSavedSettings::LastTimeRefocusShow() {
    // The fallback is worked out at call time, so an unsaved value reads as one day ago and a
    // spacing of 5 s counts as passed.
    return SaveExtension::GetDateTime(LAST_TIME_REFOCUS_SHOW, engine::DateTime::Now().AddDays(-1));
}
void AdSavedSettings::SetLastTimeRefocusShow(const engine::DateTime& value) {
    SaveExtension::SetDateTime(LAST_TIME_REFOCUS_SHOW, value);
}

bool AdSavedSettings::TryGetSettings(API::Ads::AdsRemoteSetting& out) {
    std::string text = SaveExtension::GetString(SETTINGS);
    if (text.empty()) return false;
    // Parsing goes into a local first, so on false the caller's `out` keeps what it held.
    API::Ads::AdsRemoteSetting parsed;
    if (!engine::FromJson(text, parsed)) return false;
    out = parsed;
    return true;
}

void AdSavedSettings::SetSettings(const API::Ads::AdsRemoteSetting& value) {
    SaveExtension::SetValue(SETTINGS, value);
}
