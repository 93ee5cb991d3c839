/*
 * Binds two remote values to a manager at set-up, so the manager can reach the fields through the
 * list RemoteFields returns.
 */
#include "game/services/ApiRemoteData.h"

#include "engine/core/Runtime.h"
#include "game/services/RemoteConfigManager.h"

using API::RemoteConfig::RemoteConfigManager;
using API::RemoteConfig::RemoteValueAttribute;

void ApiRemoteData::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v("remoteManager", remoteManager);
}

// The entries hold addresses of this object's own members, so they are valid only while it lives.
std::vector<RemoteValueAttribute> ApiRemoteData::RemoteFields() {
    return {{"use_rate", &UseRate}, {"notifycation_settings", &NotifySettings}};
}

void ApiRemoteData::SetUp() {
    RemoteConfigManager* manager = remoteManager.Get();
    // The authored reference wins, then the singleton, then a scene search.
    if (!manager) manager = RemoteConfigManager::Ins();
    if (!manager) manager = engine::Runtime::Current().FindObjectOfType<RemoteConfigManager>(true);
    if (manager) manager->Bind(*this);
}
