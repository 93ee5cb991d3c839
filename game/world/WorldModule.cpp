/*
 * Registers the world's component types with the type registry and adds the course check to the
 * content checks. Each component goes in under a string equal to its class name.
 */
#include "game/world/WorldModule.h"

#include "engine/core/ContentChecks.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/ActiveTogglerQv.h"
#include "game/world/AnimTrap.h"
#include "game/world/BearTrapQv.h"
#include "game/world/CollapseGroundQv.h"
#include "game/world/CourseReachCheck.h"
#include "game/world/DeadlyStreamQv.h"
#include "game/world/DisableObjectGroundQv.h"
#include "game/world/DisapearGroundQv.h"
#include "game/world/HiddenTrapQv.h"
#include "game/world/MovingAnimTrapQv.h"
#include "game/world/PlayerTriggerAreaQv.h"
#include "game/world/PlayerTriggerQv.h"
#include "game/world/TogglerQv.h"
#include "game/world/TrapCharacterAnimatorQv.h"
#include "game/world/TrapCharacterQv.h"
#include "game/world/TrapEffectQv.h"
#include "game/world/TrapGroundQv.h"
#include "game/world/TrapQv.h"

// The class and its string are separate arguments, and the compiler does not compare them.
// Renaming a class leaves the string as it was, and changing the string changes the name the
// registry knows the component by. A new component needs its own line here, since registering a
// base does not register its subclasses.
void RegisterWorldTypes() {
    using engine::TypeRegistry;
    // OnPlayerEnter is pure virtual here, so this type cannot be instantiated itself; subclasses
    // such as TrapQv and HiddenTrapQv have their own lines.
    TypeRegistry::RegisterComponent<PlayerTriggerQv>("PlayerTriggerQv");
    TypeRegistry::RegisterComponent<PlayerTriggerAreaQv>("PlayerTriggerAreaQv");
    TypeRegistry::RegisterComponent<TrapQv>("TrapQv");
    TypeRegistry::RegisterComponent<AnimTrap>("AnimTrap");
    TypeRegistry::RegisterComponent<MovingAnimTrapQv>("MovingAnimTrapQv");
    TypeRegistry::RegisterComponent<HiddenTrapQv>("HiddenTrapQv");
    TypeRegistry::RegisterComponent<TrapCharacterQv>("TrapCharacterQv");
    TypeRegistry::RegisterComponent<TrapCharacterAnimatorQv>("TrapCharacterAnimatorQv");
    TypeRegistry::RegisterComponent<BearTrapQv>("BearTrapQv");
    TypeRegistry::RegisterComponent<TrapGroundQv>("TrapGroundQv");
    TypeRegistry::RegisterComponent<DeadlyStreamQv>("DeadlyStreamQv");
    TypeRegistry::RegisterComponent<CollapseGroundQv>("CollapseGroundQv");
    TypeRegistry::RegisterComponent<DisapearGroundQv>("DisapearGroundQv");
    TypeRegistry::RegisterComponent<DisableObjectGroundQv>("DisableObjectGroundQv");
    TypeRegistry::RegisterComponent<TrapEffectQv>("TrapEffectQv");
    // Abstract as well, as SetState, Open and Close are pure virtual.
    TypeRegistry::RegisterComponent<TogglerQv>("TogglerQv");
    TypeRegistry::RegisterComponent<ActiveTogglerQv>("ActiveTogglerQv");
    // This hands over the function without calling it, so the current Runtime it needs matters
    // when the check runs, not during registration.
    engine::ContentChecks::Add("course reach", RunCourseReachChecks);
}
