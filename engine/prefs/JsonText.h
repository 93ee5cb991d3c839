#pragma once

#include <string>
#include <string_view>

namespace engine {

// Small JSON writers for the preferences dump, which has to show stored bytes faithfully.

// Appends `text` as a quoted JSON string. Control characters, '"' and '\\' are escaped; bytes
// that do not form valid UTF-8 are written as U+FFFD, so the output is always valid JSON.
void AppendJsonString(std::string& out, std::string_view text);

// Appends the shortest decimal that reads back as exactly `value` ("0.1", "3.0", "1e+30").
// NaN and the infinities, which JSON cannot hold, are written as the strings "nan", "inf", "-inf".
void AppendJsonFloat(std::string& out, float value);

}  // namespace engine
