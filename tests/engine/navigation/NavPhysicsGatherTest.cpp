// Surfaces bake from physics colliders when the physics module is built in.
#ifdef PARKOUR_NAV_WITH_PHYSICS
#include <gtest/gtest.h>

#include "NavTestCourse.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

using navtest::NavCourse;

// Each collider stands for one rule: solid on a wanted layer, trigger, wrong layer, and a shape
// that blocks the floor under it. Probes at their places then tell which rules the bake followed.
TEST_F(NavCourse, SurfaceBakesFromSolidCollidersOfItsLayers) {
    auto collider = [](const char* name, glm::vec3 at, glm::vec3 size, int layer) -> BoxCollider& {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(at);
        auto* box = go.AddComponent<BoxCollider>();
        box->SetSize(size);
        return *box;
    };
    collider("Floor", {0, -0.5f, 0}, {10, 1, 10}, 0);
    collider("Trigger", {20, -0.5f, 0}, {10, 1, 10}, 0).SetTrigger(true);
    collider("OtherLayer", {-20, -0.5f, 0}, {10, 1, 10}, 3);
    GameObject& rock = GameObject::Create("Rock");  // a sphere standing on the floor blocks it
    rock.GetTransform().SetPosition({0, 0.5f, 0});
    rock.AddComponent<SphereCollider>()->SetRadius(1.5f);
    NavMeshSurface& surface = Surface("Surface", {0, 0, 0}, {0, 0, 0});
    // Bit 0 alone, so the box on layer 3 drops out by mask, while the trigger on layer 0 must drop
    // out for being a trigger.
    surface.layerMask = 1 << 0;

    struct Case {
        glm::vec3 point;
        bool found;
    } cases[] = {{{3, 0, 3}, true}, {{0, 0, 0}, false}, {{20, 0, 0}, false}, {{-20, 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.z);
        NavMeshHit hit;
        // At floor level the rock is about 1.41 in radius, so a 0.5 search from its middle stays
        // within the blocked part.
        EXPECT_EQ(World().SamplePosition(c.point, hit, 0.5f, kAllNavAreas), c.found);
    }
    NavMeshPath path;
    ASSERT_TRUE(World().CalculatePath({-4, 0, 0}, {4, 0, 0}, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // A straight path needs no more than its two ends, so a third corner means a bend.
    EXPECT_GE(path.corners.size(), 3u);  // around the rock
}

}  // namespace
}  // namespace engine
#endif
