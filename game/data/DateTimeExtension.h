#pragma once

#include <string>

#include "engine/core/DateTime.h"

namespace KeloExtension {

// Time texts for counters and timers.
class DateTimeExtension {
public:
    // "MM:SS": minutes and seconds, each at least two digits (125 → "02:05", 6000 → "100:00").
    static std::string GetMinuteFormat(int second);
    // "HH:MM:SS" (3725 → "01:02:05").
    static std::string GetHourFormat(int second);
    // The float versions truncate toward zero first.
    static std::string ToMinuteFormat(float second);
    static std::string GetHourFormat(float second);
    // Whether `current`'s calendar date is later than `compare`'s; times of day are ignored.
    static bool IsDayAfter(const engine::DateTime& current, const engine::DateTime& compare);
};

}  // namespace KeloExtension
