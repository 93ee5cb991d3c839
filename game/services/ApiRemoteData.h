#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/services/RemoteValueAttribute.h"
#include "game/util/Singleton.h"

namespace API::RemoteConfig {
class RemoteConfigManager;
}

// Two more remote values, bound to `remoteManager` when created (or to the scene's manager
// when the reference is not set).
class ApiRemoteData : public KeloExtension::Singleton<ApiRemoteData>,
                      public API::RemoteConfig::IRemoteValueHolder {
public:
    void Fields(engine::FieldVisitor& v) override;
    std::vector<API::RemoteConfig::RemoteValueAttribute> RemoteFields() override;

    engine::Ref<API::RemoteConfig::RemoteConfigManager> remoteManager;
    bool UseRate = false;        // "use_rate": rating prompt on the coin screen
    std::string NotifySettings;  // "notifycation_settings": not read by the game

protected:
    void SetUp() override;
};
