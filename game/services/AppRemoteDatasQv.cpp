/*
 * Offers the tuning fields as pairs of remote key and member address, and hands itself to the
 * manager at set-up.
 */
#include "game/services/AppRemoteDatasQv.h"

#include "engine/core/Runtime.h"
#include "game/services/RemoteConfigManager.h"

using API::RemoteConfig::RemoteConfigManager;
using API::RemoteConfig::RemoteValueAttribute;

// Each key must match the remote name exactly, and the addresses are valid only while this object
// lives.
std::vector<RemoteValueAttribute> AppRemoteDatasQv::RemoteFields() {
    return {
        {"Home_Screen", &HomeScreen},
        {"use_rate_new", &UseRate},
        {"theme_id", &ThemeID},
        {"level_show_rate", &LevelShowRate},
        {"level_show_inter", &LevelShowInter},
        {"time_delay_show_fly_vehicle", &TimeDelayShowFlyVehicle},
        {"time_delay_show_fly_vehicle_increase", &TimeDelayShowFlyVehicleIncrease},
    };
}

void AppRemoteDatasQv::SetUp() {
    RemoteConfigManager* manager = RemoteConfigManager::Ins();
    if (!manager) manager = engine::Runtime::Current().FindObjectOfType<RemoteConfigManager>(true);
    // With no manager found, nothing is bound and the fields keep their defaults.
    if (manager) manager->Bind(*this);
}
