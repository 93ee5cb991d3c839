/*
 * Keeps the program's settings as text in one process-wide map and converts them when they are
 * read. LoadFile turns JSON values into strings and passes them to Set, the same entry point other
 * code uses, so the last write to a key wins. The typed getters parse the text on each call and
 * return the caller's fallback when the key is absent or the text does not fit.
 */
#include "engine/core/Settings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace engine {
namespace {
std::map<std::string, std::string, std::less<>>& Values() {
    // Built on first use, so it is ready even for calls made during static initialization.
    // std::less<> lets find take a string_view without building a string.
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}
}  // namespace

std::optional<std::string> Settings::Get(std::string_view key) {
    auto it = Values().find(key);
    if (it == Values().end()) return std::nullopt;
    return it->second;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    auto v = Get(key);
    return v ? *v : std::string(fallback);
}

double Settings::GetNumber(std::string_view key, double fallback) {
    // Infinite bounds let every finite number through the range test.
    return GetNumber(key, fallback, -HUGE_VAL, HUGE_VAL);
}

double Settings::GetNumber(std::string_view key, double fallback, double min, double max) {
    auto v = Get(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        double d = std::stod(*v, &used);
        // stod stops at the first character it cannot use, so "12px" gives 12 with used at 2 of 4
        // and is refused here. It also accepts "nan" and "inf", which isfinite rejects. Text with
        // no number makes it throw, which ends at the same warning.
        if (used == v->size() && std::isfinite(d) && !IsOutOfRange(d)) {
            // Out-of-range values are replaced, not clamped: "500" with bounds 0 to 100 returns
            // the fallback, not 100.
            if (d >= min && d <= max) return d;
            Log::WarningOnce(Str("setting-number:", key), Str("setting '", key, "' is ", *v, ", outside ",
                                                              min, "..", max, "; using ", fallback));
            return fallback;
        }
    } catch (...) {
    }
    Log::WarningOnce(Str("setting-number:", key), Str("setting '", key, "' is not a number; using ", fallback));
    return fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Get(key);
    if (!v) return fallback;
    // The match is exact and case-sensitive, so "True" gets the warning and the fallback.
    if (*v == "1" || *v == "true" || *v == "yes" || *v == "on") return true;
    if (*v == "0" || *v == "false" || *v == "no" || *v == "off") return false;
    Log::WarningOnce(Str("setting-bool:", key), Str("setting '", key, "' is not a bool"));
    return fallback;
}

void Settings::Set(std::string key, std::string value) { Values()[std::move(key)] = std::move(value); }

void Settings::Clear() { Values().clear(); }

bool Settings::LoadFile(const std::string& path) {
    if (SafeFile::KindOf(path) == SafeFile::Kind::Missing) return true;
    nlohmann::json doc;
    std::string error;
    if (!ReadJsonFile(path, doc, error, {MaxFileBytes, 8})) {
        Log::Warning(Str("settings file ", path, ": ", error, "; ignored"));
        return false;
    }
    if (!doc.is_object()) {
        Log::Warning(Str("settings file ", path, " is not a JSON object; ignored"));
        return false;
    }
    // Entries are judged one by one: a bad one is logged and skipped, the rest are still stored,
    // and the result stays true. Stored entries replace existing keys, so values meant to override
    // the file must be set after this call.
    for (auto& [key, value] : doc.items()) {
        auto bad = [&](const char* why) {
            Log::Warning(Str("settings file ", path, ": '", key.substr(0, 80), "' ", why, "; ignored"));
        };
        if (value.is_string() && value.get_ref<const std::string&>().size() > MaxJsonStringBytes) {
            bad("is too long");
        } else if (value.is_string()) {
            Set(key, value.get<std::string>());
        } else if (value.is_boolean()) {
            Set(key, value.get<bool>() ? "true" : "false");
        } else if (value.is_number() && IsOutOfRange(value.get<double>())) {
            bad("is a number out of range");
        } else if (value.is_number()) {
            // Kept as JSON text, for example 0.5 as "0.5", which GetNumber parses again.
            Set(key, value.dump());
        } else {
            bad("must be a string, number or bool");
        }
    }
    return true;
}

// This is the live map, not a copy; later Set and Clear calls show through the reference.
const std::map<std::string, std::string, std::less<>>& Settings::All() { return Values(); }

}  // namespace engine
