/*
 * Turns seconds into display text and fill fractions, guarding against values that cannot be
 * shown.
 */
#include "game/boosters/controls/CountdownText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace CountdownText {

std::string WholeSeconds(float value) {
    return std::to_string(static_cast<int>(std::ceil(std::max(value, 0.0f))));
}

float Fraction(float value, float total) {
    // Written as a negated test so that a NaN total also gives 0.
    if (!(total > 0)) return 0;
    return std::clamp(value / total, 0.0f, 1.0f);
}

std::string Clock(float seconds) {
    // Cuts the fraction off where WholeSeconds rounds up: 59.9 gives "00:59". Infinity and NaN
    // count as 0, since casting them to long is undefined.
    const long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace CountdownText
