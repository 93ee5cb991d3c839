#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {
class RemoteConfig;
}

namespace API::RemoteConfig {

// A remote value of one of the four supported kinds.
using RemoteValue = std::variant<bool, int32_t, float, std::string>;

// Typed reads of the remote-configuration service's current values (active, else default,
// else empty). A value that does not convert reads as false / 0 / 0.0; without the service
// every read is empty.
class RemoteConfigHelper {
public:
    static bool GetBool(std::string_view key);
    // The service's 64-bit value cut to 32 bits.
    static int32_t GetInt(std::string_view key);
    // The service's double cut to float.
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);

    // The value of `key` as the kind of `like` (its value is ignored); none when the value does
    // not convert to that kind or there is no service.
    static std::optional<RemoteValue> TryGet(std::string_view key, const RemoteValue& like);
    // Text of a value as the service stores it ("true", "3", "0.5", text).
    static std::string ToText(const RemoteValue& value);

    // The runtime's remote-configuration client, or nullptr.
    static engine::RemoteConfig* Service();
};

}  // namespace API::RemoteConfig
