#pragma once

#include <string>

// The texts and fractions the countdowns and clocks on the play screen show.
namespace CountdownText {

// The whole seconds left, rounded up ("5" for 4.2; "0" at or below 0).
std::string WholeSeconds(float value);
// value ÷ total, clamped to 0..1; 0 when the total is not above 0.
float Fraction(float value, float total);
// Minutes ":" seconds of the whole seconds, each at least two digits: 125.7 → "02:05",
// 6000 → "100:00"; a negative time shows "00:00".
std::string Clock(float seconds);

}  // namespace CountdownText
