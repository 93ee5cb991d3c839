/*
 * Both lookups compare the trimmed first cell with the key as given, so a key with spaces around
 * it matches nothing.
 */
#include "game/services/SheetData.h"

namespace {

// The result points into the argument's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\f\v";
    size_t begin = s.find_first_not_of(space);
    if (begin == std::string_view::npos) return {};
    size_t end = s.find_last_not_of(space);
    // For " ab " begin is 1 and end is 2, giving two characters.
    return s.substr(begin, end - begin + 1);
}

}  // namespace

std::string SheetData::GetValue(std::string_view key) const {
    for (const auto& row : values) {
        if (row.size() >= 2 && Trim(row[0]) == key) return std::string(Trim(row[1]));
    }
    return {};
}

std::vector<std::string> SheetData::GetValues(std::string_view key) const {
    std::vector<std::string> out;
    for (const auto& row : values) {
        if (row.size() < 3 || Trim(row[0]) != key) continue;
        for (size_t i = 1; i < row.size(); ++i) out.emplace_back(Trim(row[i]));
    }
    return out;
}
