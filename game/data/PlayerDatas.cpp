/*
 * Ties each general player value to its key in the preferences store and gives the default at the
 * read. Nothing is cached here, and only the vibration setting raises an event when written.
 */
#include "game/data/PlayerDatas.h"

#include "game/data/SaveExtension.h"
#include "game/data/SaveKeys.h"

namespace KeloExtension {

bool PlayerDatas::CanVibrate() {
    return SaveExtension::GetInt(SaveKeys::CAN_VIBRATE, 1) == 1;
}

void PlayerDatas::SetCanVibrate(bool value) {
    SaveExtension::SetInt(SaveKeys::CAN_VIBRATE, value ? 1 : 0);
    // Must follow the write, or the value read back would be the old setting.
    OnChangeVibrateSettingCallback.Raise(CanVibrate());
}

bool PlayerDatas::IsRatedApp() {
    return SaveExtension::GetBool(SaveKeys::IS_RATED_APP, false);
}
void PlayerDatas::SetIsRatedApp(bool value) {
    SaveExtension::SetBool(SaveKeys::IS_RATED_APP, value);
}
int32_t PlayerDatas::RateCount() {
    return SaveExtension::GetInt(SaveKeys::RATE_COUNT, 0);
}
// Stores the number as given; counting up is left to the caller.
void PlayerDatas::SetRateCount(int32_t value) {
    SaveExtension::SetInt(SaveKeys::RATE_COUNT, value);
}
int32_t PlayerDatas::DayLogin() {
    return SaveExtension::GetInt(SaveKeys::DAY_LOGIN, 0);
}
void PlayerDatas::SetDayLogin(int32_t value) {
    SaveExtension::SetInt(SaveKeys::DAY_LOGIN, value);
}
engine::DateTime PlayerDatas::LastTimeLogin() {
    // The empty braces are the default date-time, returned also when the stored text is malformed.
    return SaveExtension::GetDateTime(SaveKeys::LAST_TIME_LOGIN, {});
}
void PlayerDatas::SetLastTimeLogin(const engine::DateTime& value) {
    SaveExtension::SetDateTime(SaveKeys::LAST_TIME_LOGIN, value);
}

}  // namespace KeloExtension
