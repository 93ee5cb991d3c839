/*
 * Converts stored text to bool, integer or floating point on demand. The As methods and ConvertsTo
 * share the same three parsers, so a type that ConvertsTo accepts is one that reads without the
 * fallback value. A parse must use up the whole text, and spaces are not trimmed.
 */
#include "engine/services/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {
namespace {

std::optional<bool> ParseBool(const std::string& text) {
    std::string t = text;
    // tolower needs a non-negative value, hence the unsigned char parameter.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "0" || t == "no" || t == "off") return false;
    return std::nullopt;
}

// from_chars does not take a leading '+'; a value like "+5" is still a number to a person.
std::string_view WithoutPlus(const std::string& text) {
    std::string_view v(text);
    // A second sign stays in place, so "+-5" is refused rather than read as -5.
    if (v.size() > 1 && v[0] == '+' && v[1] != '-' && v[1] != '+') v.remove_prefix(1);
    return v;
}

std::optional<int64_t> ParseInt(const std::string& text) {
    std::string_view v = WithoutPlus(text);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // For "12px" the parser stops at the p, so end differs from the end of the text; a number too
    // large for int64_t sets ec.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(const std::string& text) {
    std::string_view v = WithoutPlus(text);
    double value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::general);
    // from_chars accepts "inf" and "nan", so isfinite turns them away; "1e3" gives 1000.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

bool RemoteConfigValue::AsBool() const {
    return ParseBool(text_).value_or(false);
}
int64_t RemoteConfigValue::AsInt64() const {
    return ParseInt(text_).value_or(0);
}
double RemoteConfigValue::AsDouble() const {
    return ParseDouble(text_).value_or(0.0);
}

bool RemoteConfigValue::ConvertsTo(RemoteValueType type) const {
    switch (type) {
        case RemoteValueType::String:
            return true;
        case RemoteValueType::Bool:
            return ParseBool(text_).has_value();
        case RemoteValueType::Int64:
            return ParseInt(text_).has_value();
        case RemoteValueType::Double:
            return ParseDouble(text_).has_value();
    }
    return false;
}

}  // namespace engine
