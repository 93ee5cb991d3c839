/*
 * Puts the booster types and their components in the type registry under string names, adds the
 * booster content check, and fills two static hooks. Through those hooks the trap character and
 * the end-game car reach the boosters by a plain function, looked up when it is called.
 */
#include "game/boosters/BoostersModule.h"

#include "engine/core/ContentChecks.h"
#include "engine/core/TypeRegistry.h"
#include "game/app/CarEndGameQv.h"
#include "game/boosters/AutoRotateQv.h"
#include "game/boosters/BoosterChecks.h"
#include "game/boosters/BoosterManagerQv.h"
#include "game/boosters/BoosterZ.h"
#include "game/world/TrapCharacterQv.h"

void RegisterBoosterTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterAsset<BoosterZ>("BoosterZ");
    TypeRegistry::RegisterAsset<SpeedBoosterZ>("SpeedBoosterZ");
    TypeRegistry::RegisterAsset<DoubleJumpBoosterZ>("DoubleJumpBoosterZ");
    TypeRegistry::RegisterAsset<ShieldBoosterZ>("ShieldBoosterZ");
    TypeRegistry::RegisterAsset<VehicleBoosterZ>("VehicleBoosterZ");
    TypeRegistry::RegisterAsset<HighJumpBoosterZ>("HighJumpBoosterZ");
    TypeRegistry::RegisterAsset<ListBoosterZ>("ListBoosterZ");
    TypeRegistry::RegisterComponent<BoosterManagerQv>("BoosterManagerQv");
    TypeRegistry::RegisterComponent<AutoRotateQv>("AutoRotateQv");
    engine::ContentChecks::Add("boosters", RunBoosterChecks);

    // The manager is looked up on each call, not captured. With no manager, a non-empty finish
    // still gets its answer, false, so a caller waiting on it can go on.
    TrapCharacterQv::CheckShowShield = [](std::function<void(bool)> finish) {
        if (BoosterManagerQv* boosters = BoosterManagerQv::Ins()) {
            boosters->CheckShowShield(std::move(finish));
        } else if (finish) {
            finish(false);
        }
    };
    CarEndGameQv::SetWheelRotation = [](engine::Behaviour& wheel, glm::vec3 degreesPerSecond) {
        // A behaviour that is not an AutoRotateQv is passed over and keeps its state.
        if (auto* spinner = dynamic_cast<AutoRotateQv*>(&wheel)) spinner->rotateSpeed = degreesPerSecond;
    };
}
