#pragma once

// Parsing JSON that comes from outside the code: assets, settings, saved values, remote replies,
// input scripts, stored events. Everything such text becomes passes these limits, so no
// recursive walk afterwards (building objects, copying, printing) can run out of stack.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
    size_t maxBytes = 16u << 20;  // the whole text
    int maxDepth = 128;           // arrays and objects inside one another
};

// Parses `text` into `out`. False, with `error` saying why ("nested deeper than 128 levels",
// "malformed JSON: ...", "is 20 MB, more than the 16 MB limit"), when it cannot be used; `out`
// is then null. A number beyond the range of a double (1e400) does not fail the whole text: it
// is read as the largest double of its sign, which every field reader refuses as out of range,
// so the problem is reported for that field alone.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, const JsonLimits& limits = {});
// The same, keeping the members of objects in the order of the text.
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error,
               const JsonLimits& limits = {});

// Reads and parses a regular file (see SafeFile) within `limits`.
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error,
                  const JsonLimits& limits = {});

// True for the stand-in of a number beyond the range of a double (see ParseJson).
bool IsOutOfRange(double value);

// The longest string a field accepts [bytes]: longer ones are reported and skipped.
constexpr size_t MaxJsonStringBytes = 16u << 10;

}  // namespace engine
