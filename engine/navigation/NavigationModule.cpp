#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavWorld.h"

namespace engine {

// Agents move once per frame, after the components' Update and the routines and before tweens:
// orders given in Update take effect the same frame, and a tween that carries an agent over a
// link is read back at the next navigation update.
void RegisterNavigationModule(Runtime& runtime) {
    TypeRegistry::RegisterComponent<NavMeshSurface>("NavMeshSurface");
    TypeRegistry::RegisterComponent<NavMeshSource>("NavMeshSource");
    TypeRegistry::RegisterComponent<NavMeshLink>("NavMeshLink");
    TypeRegistry::RegisterComponent<NavMeshObstacle>("NavMeshObstacle");
    TypeRegistry::RegisterComponent<NavMeshAgent>("NavMeshAgent");
    NavWorld& world = runtime.Set(std::make_unique<NavWorld>(runtime));
    runtime.AddStageHook(Stage::Tweens, -100, [&world] { world.Update(Time::DeltaTime()); });
}

}  // namespace engine
