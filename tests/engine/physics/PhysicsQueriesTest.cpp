/*
 * Checks rays, swept shapes and overlap tests against a small fixed scene: ground, wall, trigger
 * gate, post and a one-sided mesh deck, placed so that expected distances can be worked out by
 * hand. Apart from the test of bad shapes no physics step is run, so the tests also rely on
 * queries picking up pending changes themselves. Further tests cover layer names, colliders loaded
 * from JSON and the debug outlines, and one compares many random rays with a separate box test.
 */
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using namespace engine;

class PhysicsQueriesTest : public PhysicsFixture {
protected:
    void SetUp() override {
        ground = LayerMask::NameToLayer("Ground");
        // A negative number cannot be used in the shifts by ground further down; a fatal failure
        // in SetUp keeps the test body from running.
        ASSERT_GE(ground, 0);
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, false, ground);
        Box("Wall", {0, 2, 5}, {4, 4, 1});              // near face at z = 4.5
        Box("Gate", {0, 2, 2.5f}, {4, 4, 0.2f}, true);  // trigger, near face at z = 2.4
        Box("Post", {0, 1, -3}, {1, 2, 1});             // far face at z = -2.5
        auto& mesh = GameObject::Create("Deck");
        mesh.GetTransform().SetPosition({10, 1, 0});
        // The winding makes both triangles face up, so the deck can be hit from above but not from
        // below.
        mesh.AddComponent<MeshCollider>()->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                                   {0, 2, 1, 0, 3, 2});
    }
    int ground = 0;
};

enum class Cast { Ray, Sphere, Capsule };

// One cast and its outcome. Sphere and capsule rows use radius 0.5, so their expected distance is
// the gap less 0.5: the gate at 2.4 is met after 1.9.
struct CastCase {
    const char* name;
    Cast cast;
    glm::vec3 origin;
    glm::vec3 direction;
    float distance;
    int mask;  // -2: everything but Ground
    QueryTriggers triggers;
    const char* expect;  // object name, or nullptr for no hit
    float expectDistance;
};

TEST_F(PhysicsQueriesTest, CastTable) {
    const float inf = std::numeric_limits<float>::infinity();
    // Three rows share one ray along +Z and differ in trigger handling: ignoring triggers gives
    // the wall at 4.5, colliding or the global default gives the gate at 2.4. Rows that start
    // inside the wall expect no hit on it, so going back along -Z the next is the post, 5 + 2.5 =
    // 7.5 away. The direction of length 2 still expects 5: distances are in world units, not in
    // multiples of the direction.
    const CastCase cases[] = {
        {"ray down hits ground",
         Cast::Ray,
         {0, 5, 0},
         {0, -1, 0},
         10,
         -1,
         QueryTriggers::Ignore,
         "Ground",
         5},
        {"ray up misses", Cast::Ray, {0, 5, 0}, {0, 1, 0}, 10, -1, QueryTriggers::Ignore, nullptr, 0},
        {"ray too short misses",
         Cast::Ray,
         {0, 5, 0},
         {0, -1, 0},
         4.9f,
         -1,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"infinite distance is allowed",
         Cast::Ray,
         {0, 5, 0},
         {0, -2, 0},
         inf,
         -1,
         QueryTriggers::Ignore,
         "Ground",
         5},
        {"zero distance never hits",
         Cast::Ray,
         {0, 0.001f, 0},
         {0, -1, 0},
         0,
         -1,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"zero direction never hits",
         Cast::Ray,
         {0, 5, 0},
         {0, 0, 0},
         10,
         -1,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"NaN origin never hits",
         Cast::Ray,
         {NAN, 5, 0},
         {0, -1, 0},
         10,
         -1,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"layer excluded", Cast::Ray, {0, 5, 0}, {0, -1, 0}, 10, -2, QueryTriggers::Ignore, nullptr, 0},
        {"trigger ignored: wall behind",
         Cast::Ray,
         {0, 1, 0},
         {0, 0, 1},
         10,
         -1,
         QueryTriggers::Ignore,
         "Wall",
         4.5f},
        {"trigger collided: gate first",
         Cast::Ray,
         {0, 1, 0},
         {0, 0, 1},
         10,
         -1,
         QueryTriggers::Collide,
         "Gate",
         2.4f},
        {"global default hits triggers",
         Cast::Ray,
         {0, 1, 0},
         {0, 0, 1},
         10,
         -1,
         QueryTriggers::UseGlobal,
         "Gate",
         2.4f},
        {"ray inside a box: no hit on it",
         Cast::Ray,
         {0, 1, 5},
         {0, 0, 1},
         10,
         -1,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"ray inside wall going back: next is the post",
         Cast::Ray,
         {0, 1, 5},
         {0, 0, -1},
         20,
         -1,
         QueryTriggers::Ignore,
         "Post",
         7.5f},
        {"mesh from above", Cast::Ray, {10, 3, 0}, {0, -1, 0}, 5, -1, QueryTriggers::Ignore, "Deck", 2},
        {"mesh from below (back face) not hit",
         Cast::Ray,
         {10, 0.5f, 0},
         {0, 1, 0},
         5,
         -1,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"sphere down hits ground",
         Cast::Sphere,
         {0, 5, 0},
         {0, -1, 0},
         10,
         -1,
         QueryTriggers::Ignore,
         "Ground",
         4.5f},
        {"sphere closest of gate and wall",
         Cast::Sphere,
         {0, 1, 0},
         {0, 0, 1},
         10,
         -1,
         QueryTriggers::Collide,
         "Gate",
         1.9f},
        {"sphere starting inside wall skips it",
         Cast::Sphere,
         {0, 1, 5},
         {0, 0, -1},
         20,
         -1,
         QueryTriggers::Ignore,
         "Post",
         7},
        {"sphere starting inside wall, nothing else",
         Cast::Sphere,
         {0, 1, 5},
         {0, 0, 1},
         20,
         -1,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"sphere zero distance",
         Cast::Sphere,
         {0, 0.6f, 0},
         {0, -1, 0},
         0,
         -1,
         QueryTriggers::Ignore,
         nullptr,
         0},
        {"capsule sideways hits wall",
         Cast::Capsule,
         {0, 1, 0},
         {0, 0, 1},
         10,
         -1,
         QueryTriggers::Ignore,
         "Wall",
         4},
        {"capsule layer excluded",
         Cast::Capsule,
         {0, 5, 0},
         {0, -1, 0},
         10,
         -2,
         QueryTriggers::Ignore,
         nullptr,
         0},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A mask of -2 is turned into one without the ground's layer: if that were 3, ~(1 << 3)
        // would leave bit 3 clear and the rest set. -1 has all bits set and passes as it is.
        int mask = c.mask == -2 ? ~(1 << ground) : c.mask;
        RaycastHit hit;
        bool got = false;
        if (c.cast == Cast::Ray)
            got = Physics::Raycast(c.origin, c.direction, c.distance, hit, mask, c.triggers);
        if (c.cast == Cast::Sphere) {
            got = Physics::SphereCast(c.origin, 0.5f, c.direction, c.distance, hit, mask, c.triggers);
        }
        if (c.cast == Cast::Capsule) {
            // The origin is the lower end sphere's centre, with the other 1 above, so the capsule
            // is 2 high in all.
            got = Physics::CapsuleCast(c.origin, c.origin + glm::vec3(0, 1, 0), 0.5f, c.direction, c.distance,
                                       hit, mask, c.triggers);
        }
        ASSERT_EQ(got, c.expect != nullptr);
        if (!got) continue;
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expect);
        EXPECT_NEAR(hit.distance, c.expectDistance, 0.02f);
        EXPECT_NEAR(glm::length(hit.normal), 1, 1e-4f);
        EXPECT_LT(glm::dot(hit.normal, glm::normalize(c.direction)), 0) << "normal faces the caster";
    }
}

TEST_F(PhysicsQueriesTest, AllVariantsAreSortedAndReuseTheCallersVector) {
    std::vector<RaycastHit> hits;
    // Room for more than the three hits, so a changed data pointer further down would mean the
    // query swapped or regrew the vector.
    hits.reserve(8);
    const RaycastHit* storage = hits.data();
    // At y = 1 the ray meets the post at 6.5, the gate at 12.4 and the wall at 14.5, and passes
    // above the ground.
    EXPECT_EQ(
        Physics::RaycastAll({0, 1, -10}, {0, 0, 1}, 30, hits, LayerMask::AllLayers, QueryTriggers::Collide),
        3);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "Post");
    EXPECT_EQ(hits[1].collider->GetGameObject().Name(), "Gate");
    EXPECT_EQ(hits[2].collider->GetGameObject().Name(), "Wall");
    EXPECT_EQ(hits.data(), storage);

    EXPECT_EQ(Physics::SphereCastAll({0, 1, 0}, 0.5f, {0, 0, 1}, 10, hits, LayerMask::AllLayers,
                                     QueryTriggers::Ignore),
              1);
    EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "Wall");
    // A miss also empties the vector, so old hits cannot be taken for new ones.
    EXPECT_EQ(Physics::RaycastAll({0, 5, 0}, {0, 1, 0}, 10, hits), 0);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsQueriesTest, OverlapsAndChecks) {
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({0, 2, 2.5f}, 0.3f, found, LayerMask::AllLayers, QueryTriggers::Collide),
              1);
    EXPECT_EQ(found[0]->GetGameObject().Name(), "Gate");
    EXPECT_EQ(Physics::OverlapSphere({0, 2, 2.5f}, 0.3f, found, LayerMask::AllLayers, QueryTriggers::Ignore),
              0);
    // Touching the ground's top face counts; 1 cm above it does not.
    EXPECT_TRUE(Physics::CheckSphere({3, 0.5f, 3}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({3, 0.51f, 3}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({3, 0.4f, 3}, 0.5f, ~(1 << ground)));
    // Reaches z = 4.6, past the wall's face at 4.5; the next capsule ends at 3.9 and clears it.
    EXPECT_TRUE(Physics::CheckCapsule({0, 1, 4}, {0, 3, 4}, 0.6f));
    EXPECT_FALSE(
        Physics::CheckCapsule({0, 1, 3.5f}, {0, 3, 3.5f}, 0.4f, LayerMask::AllLayers, QueryTriggers::Ignore));
    // A long box reaching into the post and the wall, clear of the ground; then turned onto X.
    int n = Physics::OverlapBox({0, 1, 1}, {0.5f, 0.5f, 4.1f}, found, glm::quat(1, 0, 0, 0),
                                LayerMask::AllLayers, QueryTriggers::Ignore);
    // The half length of 4.1 around z = 1 spans -3.1 to 5.1, and the gate in between is a trigger
    // and ignored.
    EXPECT_EQ(n, 2) << "wall and post";
    glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Turned by 90 degrees the box lies along x and covers z 0.5 to 1.5, between post and gate.
    EXPECT_EQ(Physics::OverlapBox({0, 1, 1}, {0.5f, 0.5f, 4.1f}, found, quarter, LayerMask::AllLayers,
                                  QueryTriggers::Ignore),
              0);
    // A negative radius finds nothing, though the point lies inside the gate.
    EXPECT_EQ(Physics::OverlapSphere({0, 2, 2.5f}, -1, found), 0);
}

TEST_F(PhysicsQueriesTest, QueriesSeeMovesMadeSinceTheLastStep) {
    auto& crate = Box("Crate", {12, 0.5f, 10}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({12, 5, 10}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Crate");
    // No step runs before the next query, so the moved collider must be picked up by the query
    // itself.
    crate.GetTransform().SetPosition({15, 0.5f, 10});
    ASSERT_TRUE(Physics::Raycast({12, 5, 10}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Ground");
    ASSERT_TRUE(Physics::Raycast({15, 5, 10}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Crate");
    // Moving the parent moves the child's collider; scaling rebuilds its shape.
    auto& holder = GameObject::Create("Holder");
    // The holder still sits at the origin, so the crate stays where it is until the holder moves 4
    // along z, which takes the crate to z = 14.
    crate.GetTransform().SetParent(&holder.GetTransform());
    holder.GetTransform().SetPosition({0, 0, 4});
    ASSERT_TRUE(Physics::Raycast({15, 5, 14}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Crate");
    // The scale also acts on the crate's local height of 0.5, so its centre rises to 1.5 and its
    // top to 3, 2 below the ray's start.
    holder.GetTransform().SetLocalScale({1, 3, 1});
    ASSERT_TRUE(Physics::Raycast({15, 5, 14}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 5 - (1.5f + 1.5f), 0.01f) << "box now 3 high around y = 1.5";
    // Disabled colliders are out of every query.
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({15, 5, 14}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Ground");
}

TEST_F(PhysicsQueriesTest, LayerMasksFromNames) {
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Water"}),
              (1 << LayerMask::NameToLayer("Ground")) | (1 << LayerMask::NameToLayer("Water")));
    LogCapture log;
    // An unknown name adds no bit and is logged, so a misspelt layer gives an empty mask.
    EXPECT_EQ(LayerMask::GetMask({"NoSuchLayer"}), 0);
    EXPECT_EQ(log.Problems(), 1);
    EXPECT_EQ(LayerMask::LayerToName(ground), "Ground");
    // The shipped ProjectSettings/Physics.json turned a pair of layers off.
    EXPECT_FALSE(World().LayersCollide(LayerMask::NameToLayer("Camera"), LayerMask::NameToLayer("Player")));
    EXPECT_TRUE(World().LayersCollide(LayerMask::NameToLayer("Player"), ground));
}

TEST_F(PhysicsQueriesTest, BadShapesLogOnceAndTakeNoPart) {
    // Capturing starts before the shapes are made, so a complaint counts whether it comes from a
    // setter or during a step.
    LogCapture log;
    // The five shapes are bad in different ways: zero height, a NaN centre, no mesh, indices past
    // the single vertex, and a scale that flattens the sphere.
    auto& flat = Box("FlatBox", {0, 0.5f, 10}, {1, 0, 1});
    auto& nan = Box("NanBox", {2, 0.5f, 10}, {1, 1, 1});
    nan.GetComponent<BoxCollider>()->SetCenter({NAN, 0, 0});
    auto& empty = GameObject::Create("EmptyMesh");
    empty.GetTransform().SetPosition({4, 0.5f, 10});
    empty.AddComponent<MeshCollider>();
    auto& badIndex = GameObject::Create("BadIndexMesh");
    badIndex.AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}}, {0, 1, 2});
    auto& squashed = Sphere("SquashedSphere", {6, 0.5f, 10}, 0.5f);
    squashed.GetTransform().SetLocalScale({0, 1, 1});
    FixedSteps(2);
    for (const char* name : {"FlatBox", "NanBox", "EmptyMesh", "BadIndexMesh", "SquashedSphere"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(log.Count(name), 1);
    }
    EXPECT_FALSE(flat.GetComponent<Collider>()->InWorld());
    EXPECT_FALSE(empty.GetComponent<Collider>()->InWorld());
    RaycastHit hit;
    // Rays down through four of the five spots must reach the ground; BadIndexMesh stays at the
    // origin and is covered by the log check.
    for (float x : {0.0f, 2.0f, 4.0f, 6.0f}) {
        ASSERT_TRUE(Physics::Raycast({x, 5, 10}, {0, -1, 0}, 10, hit));
        EXPECT_EQ(hit.collider->GetGameObject().Name(), "Ground");
    }
    // Fixing the value brings it back.
    flat.GetComponent<BoxCollider>()->SetSize({1, 1, 1});
    ASSERT_TRUE(Physics::Raycast({0, 5, 10}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "FlatBox");
}

TEST_F(PhysicsQueriesTest, FieldsAuthoredInJson) {
    testing_support::TempDir dir;
    dir.Write("ProjectSettings/Tags.json", R"({"layers": ["Default", "", "", "Ground", "Water"]})");
    dir.Write("Prefabs/Parts.json", R"({"type": "Template", "root": {"name": "Parts", "position": [50, 0, 0],
      "components": [
        {"type": "BoxCollider", "size": [2, 1, 2], "center": [0, 0.5, 0], "material": {"friction": 0.1, "bounciness": 0.5}},
        {"type": "SphereCollider", "radius": 0.25, "isTrigger": true, "center": [0, 3, 0]},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 2, "direction": 2, "center": [0, 5, 0]},
        {"type": "MeshCollider", "vertices": [[-1, 8, -1], [1, 8, -1], [0, 8, 1]], "indices": [0, 2, 1]}]}})");
    world.runtime.GetResources().SetRoot(dir.Path());
    LogCapture log;
    GameObject* parts = Resources::Instantiate("Prefabs/Parts");
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(log.Problems(), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_FLOAT_EQ(parts->GetComponent<BoxCollider>()->Material().bounciness, 0.5f);
    EXPECT_TRUE(parts->GetComponent<SphereCollider>()->IsTrigger());
    std::vector<RaycastHit> hits;
    // The parts are stacked over x = 50, beyond the ground's edge at x = 20, so one ray from y =
    // 20 meets each, and its distance is 20 less the height of the part's top. Triggers must be
    // included for the sphere to count.
    Physics::RaycastAll({50, 20, 0}, {0, -1, 0}, 30, hits, LayerMask::AllLayers, QueryTriggers::Collide);
    ASSERT_GE(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 12, 0.01f);      // mesh at y = 8
    EXPECT_NEAR(hits[1].distance, 14.7f, 0.01f);   // capsule along Z, top at y = 5.3
    EXPECT_NEAR(hits[2].distance, 16.75f, 0.01f);  // trigger sphere, top at 3.25
    EXPECT_NEAR(hits[3].distance, 19, 0.01f);      // box top at y = 1
}

// The ray path has its own exact box test; check it against a brute force over every box.
TEST_F(PhysicsQueriesTest, RaycastMatchesBruteForceOverTurnedBoxes) {
    struct Placed {
        GameObject* go;
        glm::vec3 half;
    };
    std::vector<Placed> boxes;
    // A fixed seed, so that a failing ray index can be looked at again.
    Random rng(42);
    for (int i = 0; i < 60; ++i) {
        glm::vec3 size(rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f));
        auto& go = Box("B" + std::to_string(i),
                       {rng.Range(40.0f, 60.0f), rng.Range(1.0f, 20.0f), rng.Range(-10.0f, 10.0f)}, size);
        go.GetTransform().SetEulerAngles(
            {rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f)});
        boxes.push_back({&go, size * 0.5f});
    }
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // A ray starts at x = 38 or more and goes 15, so it gets no lower than x = 23, and SetUp's
        // objects, which end at x = 20, are out of reach.
        glm::vec3 o(rng.Range(38.0f, 62.0f), rng.Range(0.5f, 21.0f), rng.Range(-12.0f, 12.0f));
        glm::vec3 d =
            glm::normalize(glm::vec3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)));
        float best = 15;
        GameObject* expected = nullptr;
        for (const Placed& b : boxes) {
            // Turning the ray into the box's own frame makes the box axis-aligned around the
            // origin; distances along the ray stay the same, as rotation keeps lengths.
            glm::quat q = glm::inverse(b.go->GetTransform().Rotation());
            glm::vec3 a = q * (o - b.go->GetTransform().Position()), v = q * d;
            float enter = -1e30f, exit = 1e30f;
            for (int k = 0; k < 3; ++k) {
                // Distances at which the ray crosses the two face planes of axis k; their order
                // depends on the sign of v, hence the min and max. With half 1, a = -3 and v = 1
                // they are 2 and 4.
                float t1 = (-b.half[k] - a[k]) / v[k], t2 = (b.half[k] - a[k]) / v[k];
                // The ray is in the box from the last axis entered to the first one left.
                enter = std::max(enter, std::min(t1, t2));
                exit = std::min(exit, std::max(t1, t2));
            }
            // enter > exit means the spans of the three axes do not meet, a miss. A negative enter
            // is a box behind the ray or around its origin, and a ray starting inside a box is
            // expected not to hit it.
            if (enter <= exit && enter >= 0 && enter < best) best = enter, expected = b.go;
        }
        RaycastHit hit;
        bool got = Physics::Raycast(o, d, 15, hit, ~(1 << ground));
        SCOPED_TRACE(i);
        ASSERT_EQ(got, expected != nullptr);
        if (!got) continue;
        ++hits;
        EXPECT_EQ(&hit.collider->GetGameObject(), expected);
        EXPECT_NEAR(hit.distance, best, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.point, o + d * best), 0, 1e-3f);
    }
    // Guards against a run in which nearly all rays miss and the comparison proves little.
    EXPECT_GT(hits, 50);
}

TEST_F(PhysicsQueriesTest, DebugDrawOutlinesColliders) {
    int lines = 0;
    glm::vec3 lo(1e9f), hi(-1e9f);
    World().DebugDraw([&](glm::vec3 a, glm::vec3 b, Color) {
        ++lines;
        lo = glm::min(lo, glm::min(a, b));
        hi = glm::max(hi, glm::max(a, b));
    });
    // 12 edges for each box and 3 for each triangle: 48 + 6 = 54 lines at least.
    EXPECT_GE(lines, 4 * 12 + 2 * 3) << "four boxes and the two-triangle deck";
    EXPECT_NEAR(lo.x, -20, 0.05f) << "the ground's outline is drawn";
    EXPECT_NEAR(hi.z, 20, 0.05f);
}

}  // namespace
}  // namespace physics_test
