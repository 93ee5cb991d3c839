#pragma once

#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

namespace KeloExtension {

// Typed access to the general player values (keys in SaveKeys). Every read goes to the store.
class PlayerDatas {
public:
    // Haptics on: "can_vibrate" (default 1) is exactly 1; any other stored number is off.
    static bool CanVibrate();
    // Writes 1 or 0, then raises OnChangeVibrateSettingCallback with the value read back.
    static void SetCanVibrate(bool value);

    static bool IsRatedApp();
    static void SetIsRatedApp(bool value);
    static int32_t RateCount();
    static void SetRateCount(int32_t value);
    static int32_t DayLogin();
    static void SetDayLogin(int32_t value);
    // Default 0001-01-01 00:00.
    static engine::DateTime LastTimeLogin();
    static void SetLastTimeLogin(const engine::DateTime& value);

    static inline engine::Event<bool> OnChangeVibrateSettingCallback;
};

}  // namespace KeloExtension
