/*
 * Formats second counts as padded clock texts and compares calendar dates. The float versions pass
 * through Truncate to the int ones, and the hour format hands its remainder to the minute format.
 */
#include "game/data/DateTimeExtension.h"

#include <cmath>
#include <limits>

namespace KeloExtension {
namespace {

std::string Pad2(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

// Converting an out-of-range float to int is undefined in C++, so NaN and infinities become 0 and
// larger values stop at the int limits.
int Truncate(float second) {
    if (!std::isfinite(second)) return 0;
    double t = std::trunc(static_cast<double>(second));
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

}  // namespace

std::string DateTimeExtension::GetMinuteFormat(int second) {
    return Pad2(second / 60) + ":" + Pad2(second % 60);
}

std::string DateTimeExtension::GetHourFormat(int second) {
    return Pad2(second / 3600) + ":" + GetMinuteFormat(second % 3600);
}

std::string DateTimeExtension::ToMinuteFormat(float second) {
    return GetMinuteFormat(Truncate(second));
}

std::string DateTimeExtension::GetHourFormat(float second) {
    return GetHourFormat(Truncate(second));
}

// The largest unit that differs decides: 1 January 2025 is after 31 December 2024 by year alone.
bool DateTimeExtension::IsDayAfter(const engine::DateTime& current, const engine::DateTime& compare) {
    if (current.Year() != compare.Year()) return current.Year() > compare.Year();
    if (current.Month() != compare.Month()) return current.Month() > compare.Month();
    return current.Day() > compare.Day();
}

}  // namespace KeloExtension
