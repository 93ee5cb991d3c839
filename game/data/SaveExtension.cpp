/*
 * Converts booleans, date-times, vectors and colours to and from the ints, floats and strings of
 * the preferences store. Each getter reads the form its setter writes and falls back to the
 * caller's default when that form is absent or unreadable. A vector is spread over three keys; the
 * other kinds use one.
 */
#include "game/data/SaveExtension.h"

#include <string>

namespace KeloExtension {
namespace {

// Builds a key such as "pos_x" from "pos" and "_x"; the copy is needed because a string_view
// cannot be appended to.
std::string Sub(std::string_view key, const char* suffix) {
    std::string k(key);
    k += suffix;
    return k;
}

// Gives -1 for a character that is not a hex digit; 'b' gives 1 + 10 = 11.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool SaveExtension::GetBool(std::string_view key, bool defaultValue) {
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SaveExtension::SetBool(std::string_view key, bool value) {
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

engine::DateTime SaveExtension::GetDateTime(std::string_view key, const engine::DateTime& defaultValue) {
    std::string text = engine::Prefs::GetString(key);
    if (text.empty()) return defaultValue;
    // Read twice from different starting values: a text without a readable "value" member
    // leaves them different, and counts as malformed.
    JsonDateTime a{0}, b{1};
    // For the text {} the two reads keep 0 and 1 and so differ; for {"value": 5} both give 5 and
    // the date is accepted.
    if (!engine::FromJson(text, a) || !engine::FromJson(text, b) || a.value != b.value) return defaultValue;
    return engine::DateTime::FromBinary(a.value);
}

void SaveExtension::SetDateTime(std::string_view key, const engine::DateTime& value) {
    JsonDateTime saved{value.ToBinary()};
    engine::Prefs::SetString(key, engine::ToJson(saved));
}

glm::vec3 SaveExtension::GetVector3(std::string_view key, const glm::vec3& defaultValue) {
    // Each axis falls back by itself: with only the "_x" key stored, y and z come from the
    // default.
    return {engine::Prefs::GetFloat(Sub(key, "_x"), defaultValue.x),
            engine::Prefs::GetFloat(Sub(key, "_y"), defaultValue.y),
            engine::Prefs::GetFloat(Sub(key, "_z"), defaultValue.z)};
}

void SaveExtension::SetVector3(std::string_view key, const glm::vec3& value) {
    engine::Prefs::SetFloat(Sub(key, "_x"), value.x);
    engine::Prefs::SetFloat(Sub(key, "_y"), value.y);
    engine::Prefs::SetFloat(Sub(key, "_z"), value.z);
}

engine::Color SaveExtension::GetColor(std::string_view key, const engine::Color& defaultValue) {
    return ParseHtmlColor(engine::Prefs::GetString(key)).value_or(defaultValue);
}

void SaveExtension::SetColor(std::string_view key, const engine::Color& value) {
    // The "#" is required, since ParseHtmlColor refuses text without it.
    engine::Prefs::SetString(key, "#" + value.ToHexRGBA());
}

std::optional<engine::Color> SaveExtension::ParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() == 6 || text.size() == 8) return engine::Color::Parse(text);
    if (text.size() != 3 && text.size() != 4) return std::nullopt;
    // Alpha starts at 1, so "#RGB", which fills only three channels, is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size(); ++i) {
        int d = Hex(text[i]);
        if (d < 0) return std::nullopt;
        // Times 17 repeats the digit, as HTML short colours do: 8 becomes 136, which is hex 88,
        // and 136 / 255 is about 0.533; f becomes 255 and so exactly 1.
        channels[i] = static_cast<float>(d * 17) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace KeloExtension
