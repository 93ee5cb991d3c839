#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace API::RemoteConfig {

// One field of a remote value holder bound to a remote key. The holder lists its fields in a
// table (key → field); the pointer stays valid while the holder lives.
struct RemoteValueAttribute {
    std::string Key;
    std::variant<bool*, int32_t*, float*, std::string*> field;
};

// An object whose fields the remote-configuration manager fills (see RemoteConfigManager::Bind).
class IRemoteValueHolder {
public:
    virtual ~IRemoteValueHolder() = default;
    // The keyed fields, in declaration order.
    virtual std::vector<RemoteValueAttribute> RemoteFields() = 0;
};

}  // namespace API::RemoteConfig
