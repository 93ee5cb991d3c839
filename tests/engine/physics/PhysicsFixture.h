/*
 * Gives physics tests a headless world and short ways to fill it with boxes, spheres, tilted slabs
 * and player capsules. Each shape helper creates a game object, places it and returns a reference
 * for further changes. World reaches the physics of the runtime held by `world`, and FixedSteps
 * advances it.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace physics_test {

// A headless world with helpers to build simple geometry. Steps call the world directly so each
// one is exactly one fixed step.
class PhysicsFixture : public ::testing::Test {
protected:
    engine::PhysicsWorld& World() { return *world.runtime.Get<engine::PhysicsWorld>(); }
    void FixedSteps(int n = 1) {
        for (int i = 0; i < n; ++i) World().Step(0.02f);
    }

    engine::GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false,
                            int layer = 0) {
        auto& go = engine::GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(position);
        auto* box = go.AddComponent<engine::BoxCollider>();
        // Full edge lengths: centre y -0.5 with height 1 puts the top at y = 0.
        box->SetSize(size);
        box->SetTrigger(trigger);
        return go;
    }
    engine::GameObject& Sphere(const std::string& name, glm::vec3 position, float radius,
                               bool trigger = false) {
        auto& go = engine::GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto* s = go.AddComponent<engine::SphereCollider>();
        s->SetRadius(radius);
        s->SetTrigger(trigger);
        return go;
    }
    // A controller whose capsule bottom is at `feet`.
    engine::CharacterController& Controller(glm::vec3 feet, float radius = 0.5f, float height = 2) {
        auto& go = engine::GameObject::Create("Player");
        // The layer lets a test mask the controller out of its own overlap checks.
        go.SetLayer(engine::LayerMask::NameToLayer("Player"));
        go.GetTransform().SetPosition(feet);
        auto* cc = go.AddComponent<engine::CharacterController>();
        cc->SetRadius(radius);
        cc->SetHeight(height);
        // Lifts the capsule by half its height, so the transform marks the feet whatever the
        // height.
        cc->SetCenter({0, height * 0.5f, 0});
        return *cc;
    }
    // A slab whose top face passes through `topCenter`, tilted about X by `degrees` (rising to +Z).
    engine::GameObject& Ramp(glm::vec3 topCenter, float degrees, float length = 20) {
        auto& go = engine::GameObject::Create("Ramp");
        go.GetTransform().SetEulerAngles({-degrees, 0, 0});
        // Read after the tilt is set, since the slab is pushed back half its thickness along its
        // own normal. At 60 degrees the centre ends 0.25 below topCenter and 0.43 further along
        // +Z.
        glm::vec3 up = go.GetTransform().Up();
        go.GetTransform().SetPosition(topCenter - up * 0.5f);
        go.AddComponent<engine::BoxCollider>()->SetSize({6, 1, length});
        return go;
    }

    // GoogleTest makes a new fixture object for each test, so each test gets its own world.
    testing_support::TestWorld world;
};

}  // namespace physics_test
