/*
 * Ties component names to the C++ types that implement them, in one function that registers the
 * interactables, the reacting objects and the helpers they use. It holds no state.
 */
#include "game/world/interact/InteractModule.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/widgets/TMPCountdownQv.h"
#include "game/world/interact/AttackableBoxQv.h"
#include "game/world/interact/BombPlanQv.h"
#include "game/world/interact/BreakableObjectQv.h"
#include "game/world/interact/ChestBombItemQv.h"
#include "game/world/interact/ChestItemQv.h"
#include "game/world/interact/ChestQv.h"
#include "game/world/interact/DoorQv.h"
#include "game/world/interact/DoorTriggerQv.h"
#include "game/world/interact/GlassQv.h"
#include "game/world/interact/InteractableTriggerQv.h"
#include "game/world/interact/MapButtonQv.h"
#include "game/world/interact/SpringAnimation.h"
#include "game/world/interact/SpringBombQv.h"
#include "game/world/interact/SpringQv.h"

void RegisterInteractTypes() {
    using engine::TypeRegistry;
    // The names are plain string literals, independent of the class names: renaming a class does
    // not change the name it is registered under. InteractableObjectQv has no entry because its
    // pure virtual methods make it abstract; its concrete kinds are registered instead.
    TypeRegistry::RegisterComponent<AttackableBoxQv>("AttackableBoxQv");
    TypeRegistry::RegisterComponent<ChestQv>("ChestQv");
    TypeRegistry::RegisterComponent<DoorQv>("DoorQv");
    TypeRegistry::RegisterComponent<MapButtonQv>("MapButtonQv");
    TypeRegistry::RegisterComponent<BombPlanQv>("BombPlanQv");
    TypeRegistry::RegisterComponent<InteractableTriggerQv>("InteractableTriggerQv");
    TypeRegistry::RegisterComponent<ChestItemQv>("ChestItemQv");
    TypeRegistry::RegisterComponent<ChestBombItemQv>("ChestBombItemQv");
    TypeRegistry::RegisterComponent<BreakableObjectQv>("BreakableObjectQv");
    TypeRegistry::RegisterComponent<GlassQv>("GlassQv");
    TypeRegistry::RegisterComponent<SpringQv>("SpringQv");
    TypeRegistry::RegisterComponent<SpringBombQv>("SpringBombQv");
    TypeRegistry::RegisterComponent<DoorTriggerQv>("DoorTriggerQv");
    // Registered under its short name, without the namespace.
    TypeRegistry::RegisterComponent<KeloExtension::Animation::SpringAnimation>("SpringAnimation");
    // A widget from the UI folder, listed here with the bomb site that refers to it through
    // countDown.
    TypeRegistry::RegisterComponent<TMPCountdownQv>("TMPCountdownQv");
}
