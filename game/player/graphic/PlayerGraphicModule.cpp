/*
 * Gives the type registry the components that make up a character's graphic, plus the vehicle data
 * as an asset, each under a string name. The string is separate from the type, so renaming a class
 * leaves its registered name unchanged until the string is edited too.
 */
#include "game/player/graphic/PlayerGraphicModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/data/VehicleDataZ.h"
#include "game/player/graphic/AnimationSoundPlayerQv.h"
#include "game/player/graphic/CharacterAnimatorQv.h"
#include "game/player/graphic/CharacterGraphicQv.h"
#include "game/player/graphic/CharacterModelQv.h"
#include "game/player/graphic/HatManagerQv.h"
#include "game/player/graphic/ModelRendererQv.h"
#include "game/player/graphic/ParticlePlayerQv.h"
#include "game/player/graphic/PlayerIKQv.h"

void RegisterPlayerGraphicTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<CharacterGraphicQv>("CharacterGraphicQv");
    TypeRegistry::RegisterComponent<CharacterAnimatorQv>("CharacterAnimatorQv");
    TypeRegistry::RegisterComponent<CharacterModelQv>("CharacterModelQv");
    TypeRegistry::RegisterComponent<ModelRendererQv>("ModelRendererQv");
    TypeRegistry::RegisterComponent<AnimationSoundPlayerQv>("AnimationSoundPlayerQv");
    TypeRegistry::RegisterComponent<ParticlePlayerQv>("ParticlePlayerQv");
    TypeRegistry::RegisterComponent<PlayerIKQv>("PlayerIKQv");
    TypeRegistry::RegisterComponent<HatManagerQv>("HatManagerQv");
    // The one type here registered as an asset: it is a data record held through shared_ptr, not a
    // component.
    TypeRegistry::RegisterAsset<VehicleDataZ>("VehicleDataZ");
}
