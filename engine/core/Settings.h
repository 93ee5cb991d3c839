#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Program settings: flat string keys and values from settings.json in the data folder, then
// from --config KEY=VALUE flags (which win). Secrets (SDK keys, collector tokens) live here and
// never in code; code that reads one must not log its value.
class Settings {
public:
    static std::optional<std::string> Get(std::string_view key);
    static std::string Get(std::string_view key, std::string_view fallback);
    // A finite number; anything else (text, NaN, infinities) gives `fallback`, warned once.
    static double GetNumber(std::string_view key, double fallback);
    // The same, and a number outside [min, max] gives `fallback` too (warned once): for values that
    // become counts, ids or durations, where an absurd setting must not reach a conversion.
    static double GetNumber(std::string_view key, double fallback, double min, double max);
    static bool GetBool(std::string_view key, bool fallback);
    static void Set(std::string key, std::string value);
    static void Clear();
    // Reads a JSON object of settings (strings, numbers and bools); false, with one log line,
    // when the file exists but is not a readable object (a folder, a FIFO, a device, larger than
    // MaxFileBytes, nested). A missing file is not a problem.
    static bool LoadFile(const std::string& path);
    static constexpr size_t MaxFileBytes = 1u << 20;
    static const std::map<std::string, std::string, std::less<>>& All();
};

}  // namespace engine
