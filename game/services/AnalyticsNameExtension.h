#pragma once

#include <string>
#include <string_view>

// Event names as the analytics service receives them.
class AnalyticsNameExtension {
public:
    // Every run of characters other than 0-9, a-z and A-Z becomes one "_", then lower case
    // ("Check_End_Gate" → "check_end_gate", "a - b" → "a_b").
    static std::string ToEventName(std::string_view name);
};
