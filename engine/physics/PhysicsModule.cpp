/*
 * Sets up physics for a runtime: registers the component and asset types by name, creates the
 * world, applies project settings to it and hooks its step into the fixed stage.
 */
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsModule(Runtime& runtime) {
    TypeRegistry::RegisterComponent<BoxCollider>("BoxCollider");
    TypeRegistry::RegisterComponent<SphereCollider>("SphereCollider");
    TypeRegistry::RegisterComponent<CapsuleCollider>("CapsuleCollider");
    TypeRegistry::RegisterComponent<MeshCollider>("MeshCollider");
    TypeRegistry::RegisterComponent<CharacterController>("CharacterController");
    TypeRegistry::RegisterComponent<Rigidbody>("Rigidbody");
    TypeRegistry::RegisterAsset<PhysicsSettings>("PhysicsSettings");

    PhysicsWorld& world = runtime.Set(std::make_unique<PhysicsWorld>(runtime));
    Resources& resources = runtime.GetResources();
    // The settings file is optional. If it is absent, or the asset is not a PhysicsSettings and
    // the cast gives null, the world keeps its own defaults.
    if (!resources.ResolveFile("ProjectSettings/Physics").empty()) {
        if (auto settings =
                std::dynamic_pointer_cast<PhysicsSettings>(resources.Get("ProjectSettings/Physics"))) {
            world.ApplySettings(*settings);
        }
    }
    // After the tweens of the fixed step (order 0), so platforms they move are where they end up.
    runtime.AddStageHook(Stage::FixedStep, 100, [&runtime] {
        // The world is fetched at each step instead of being captured, so the hook does nothing
        // when the runtime has none.
        if (auto* w = runtime.Get<PhysicsWorld>()) w->Step(runtime.Clock().fixedDeltaTime);
    });
}

}  // namespace engine
