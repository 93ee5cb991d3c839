/*
 * Walks the listed assets, keeps those under two path prefixes and logs a warning for each rule a
 * record breaks. It changes no record, and one record can earn two warnings.
 */
#include "game/boosters/BoosterChecks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/boosters/BoosterZ.h"
#include "game/data/VehicleDataZ.h"

void RunBoosterChecks() {
    engine::Resources& resources = engine::Runtime::Current().GetResources();
    for (const std::string& path : resources.ListAssets()) {
        // A search from position 0 backwards can match only at the start, so this is a prefix
        // test.
        if (path.rfind("Datas/", 0) != 0 && path.rfind("Characters/", 0) != 0) continue;
        std::shared_ptr<engine::Asset> asset = resources.Get(path);
        if (auto booster = std::dynamic_pointer_cast<BoosterZ>(asset)) {
            if (booster->TimeUse <= 0)
                engine::Log::Warning("booster check: '" + path + "': TimeUse must be above 0");
            // Nested in the booster branch, so a vehicle booster has its TimeUse checked as well.
            if (auto vehicle = std::dynamic_pointer_cast<VehicleBoosterZ>(booster);
                vehicle && !vehicle->Vehicle)
                engine::Log::Warning("booster check: '" + path + "': a vehicle booster needs its Vehicle");
        } else if (auto vehicle = std::dynamic_pointer_cast<VehicleDataZ>(asset)) {
            if (vehicle->TimeUse <= 0)
                engine::Log::Warning("booster check: '" + path + "': the vehicle's TimeUse must be above 0");
            if (!vehicle->Model)
                engine::Log::Warning("booster check: '" + path + "': the vehicle has no Model");
        }
    }
}
