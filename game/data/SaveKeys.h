#pragma once

namespace KeloExtension {

// Keys of the general player values and of the audio settings.
struct SaveKeys {
    static constexpr const char* CAN_VIBRATE = "can_vibrate";          // int read as bool, default 1
    static constexpr const char* IS_RATED_APP = "is_rated_app";        // bool, default false
    static constexpr const char* RATE_COUNT = "rate_count";            // int, default 0
    static constexpr const char* LAST_TIME_LOGIN = "last_time_login";  // date-time, default 0001-01-01
    static constexpr const char* DAY_LOGIN = "day_login";              // int, default 0
    static constexpr const char* IS_AUDIO_ON =
        "is_audio_on_";  // + mixer type name; int read as bool, default 1
    static constexpr const char* AUDIO_VOLUMN = "audio_volumn_";  // + mixer type name; float
};

}  // namespace KeloExtension
