#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonRecord.h"
#include "engine/prefs/Prefs.h"

namespace KeloExtension {

// The saved form of a date-time: {"value": <the signed 64-bit packed form>}.
struct JsonDateTime {
    int64_t value = 0;
    void Fields(engine::FieldVisitor& v) { v("value", value); }
};

// How richer values are kept in the preferences store, which holds only ints, floats and
// strings. Every getter yields its default when the key is absent, and also when the stored text
// is malformed (a damaged value must never break a later launch).
//   bool        int 1 / 0; reads true only when the stored int is exactly 1
//   date-time   string {"value": packed}; a local value is kept as its UTC instant
//   vector3     floats under key_x, key_y, key_z
//   colour      string "#RRGGBBAA"; read as an HTML colour ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA")
//   record      string: the record's JSON (member names are its field names)
class SaveExtension {
public:
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) {
        return engine::Prefs::GetInt(key, defaultValue);
    }
    static void SetInt(std::string_view key, int32_t value) { engine::Prefs::SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue = 0) {
        return engine::Prefs::GetFloat(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { engine::Prefs::SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return engine::Prefs::GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) {
        engine::Prefs::SetString(key, value);
    }

    static engine::DateTime GetDateTime(std::string_view key, const engine::DateTime& defaultValue = {});
    static void SetDateTime(std::string_view key, const engine::DateTime& value);

    static glm::vec3 GetVector3(std::string_view key, const glm::vec3& defaultValue = glm::vec3(0));
    static void SetVector3(std::string_view key, const glm::vec3& value);

    static engine::Color GetColor(std::string_view key,
                                  const engine::Color& defaultValue = engine::Color::White());
    static void SetColor(std::string_view key, const engine::Color& value);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; nothing for anything else.
    static std::optional<engine::Color> ParseHtmlColor(std::string_view text);

    // T is a plain record with a Fields(FieldVisitor&) member and a default constructor.
    template <class T>
    static T GetValue(std::string_view key, T defaultValue = T{});
    template <class T>
    static void SetValue(std::string_view key, T value);
};

template <class T>
T SaveExtension::GetValue(std::string_view key, T defaultValue) {
    std::string text = engine::Prefs::GetString(key);
    if (text.empty()) return defaultValue;
    T record{};
    if (!engine::FromJson(text, record)) return defaultValue;
    return record;
}

template <class T>
void SaveExtension::SetValue(std::string_view key, T value) {
    engine::Prefs::SetString(key, engine::ToJson(value));
}

}  // namespace KeloExtension
