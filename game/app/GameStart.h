#pragma once

#include "engine/core/DateTime.h"

namespace KeloExtension {

// The game's start-of-application hook, run once by the platform before the first scene loads
// (Application::SetStartHook(GameStart::OnGameStart)).
class GameStart {
public:
    // Logs "KeloExtension init game" in green, sets the target frame rate to the display's
    // refresh rate, keeps the screen awake and runs the first-login-of-the-day check at the
    // current local date-time.
    static void OnGameStart();
    // The first-login-of-the-day check at `now` (local): compares the calendar date with the saved
    // "last_time_login" (default 0001-01-01), adds 1 to "day_login" on a later day, then saves
    // `now` as "last_time_login". Returns and keeps the result in IsFirstSessionInDay.
    static bool CheckFirstSessionInDay(const engine::DateTime& now);

    // Set by the start hook; read by the analytics logger when it starts.
    static inline bool IsFirstSessionInDay = false;
};

}  // namespace KeloExtension
