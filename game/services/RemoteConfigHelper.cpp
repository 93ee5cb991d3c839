/*
 * Turns the service's loosely typed values into the game's four kinds. The plain getters go
 * through Read, which swaps in an empty value when there is no service, so they return something
 * in either case. TryGet instead answers none for a missing service, a failed conversion or an int
 * out of range, which lets the caller keep what it had.
 */
#include "game/services/RemoteConfigHelper.h"

#include <charconv>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/services/RemoteConfig.h"

namespace API::RemoteConfig {
namespace {

engine::RemoteConfigValue Read(std::string_view key) {
    engine::RemoteConfig* service = RemoteConfigHelper::Service();
    return service ? service->GetValue(key) : engine::RemoteConfigValue{};
}

}  // namespace

engine::RemoteConfig* RemoteConfigHelper::Service() {
    return engine::Runtime::Exists() ? engine::Runtime::Current().Get<engine::RemoteConfig>() : nullptr;
}

bool RemoteConfigHelper::GetBool(std::string_view key) {
    return Read(key).AsBool();
}

int32_t RemoteConfigHelper::GetInt(std::string_view key) {
    // Keeps the low 32 bits, so 4294967297 reads as 1, where TryGet gives none.
    return static_cast<int32_t>(Read(key).AsInt64());
}

float RemoteConfigHelper::GetFloat(std::string_view key) {
    return static_cast<float>(Read(key).AsDouble());
}

std::string RemoteConfigHelper::GetString(std::string_view key) {
    return Read(key).AsString();
}

std::optional<RemoteValue> RemoteConfigHelper::TryGet(std::string_view key, const RemoteValue& like) {
    // Checked apart because Read hides a missing service behind an empty value, which the text
    // case at the end would return as a real value.
    if (!Service()) return std::nullopt;
    engine::RemoteConfigValue value = Read(key);
    using engine::RemoteValueType;
    if (std::holds_alternative<bool>(like)) {
        if (!value.ConvertsTo(RemoteValueType::Bool)) return std::nullopt;
        return RemoteValue{value.AsBool()};
    }
    if (std::holds_alternative<int32_t>(like)) {
        if (!value.ConvertsTo(RemoteValueType::Int64)) return std::nullopt;
        int64_t v = value.AsInt64();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return RemoteValue{static_cast<int32_t>(v)};
    }
    if (std::holds_alternative<float>(like)) {
        if (!value.ConvertsTo(RemoteValueType::Double)) return std::nullopt;
        return RemoteValue{static_cast<float>(value.AsDouble())};
    }
    // The remaining kind is text, taken without a conversion check.
    return RemoteValue{value.AsString()};
}

std::string RemoteConfigHelper::ToText(const RemoteValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) {
        char buffer[32];
        // Writes the shortest digits that read back as the same float, whatever the locale: 0.5f
        // becomes "0.5".
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
    }
    return std::get<std::string>(value);
}

}  // namespace API::RemoteConfig
