#pragma once

#include <cstdint>

#include "game/services/RemoteValueAttribute.h"
#include "game/util/Singleton.h"

// The game's remote tuning values. When created it binds itself to the remote-configuration
// manager of the scene, if there is one: the fields then hold the last start's values at once
// and the fetched ones after the manager's OnFetchComplete.
class AppRemoteDatasQv : public KeloExtension::Singleton<AppRemoteDatasQv>,
                         public API::RemoteConfig::IRemoteValueHolder {
public:
    std::vector<API::RemoteConfig::RemoteValueAttribute> RemoteFields() override;

    bool HomeScreen = true;                      // "Home_Screen": show the home screen at start
    bool UseRate = true;                         // "use_rate_new": rating prompt after a checkpoint
    int32_t ThemeID = 0;                         // "theme_id": active theme group
    int32_t LevelShowRate = 2;                   // "level_show_rate": checkpoints before the rating prompt
    int32_t LevelShowInter = 2;                  // "level_show_inter": checkpoints before interstitials
    float TimeDelayShowFlyVehicle = 30;          // "time_delay_show_fly_vehicle" [s]
    float TimeDelayShowFlyVehicleIncrease = 30;  // "time_delay_show_fly_vehicle_increase" [s]

protected:
    void SetUp() override;
};
