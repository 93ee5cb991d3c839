// Our character controller against Bullet's own kinematic controller, driving the same capsule
// (r 0.4, height 2, step 0.3, slope limit 45°) along the same scripted course: flat ground, two
// 0.2 steps, a 20° ramp, a plateau with a wall that the input pushes into, in a room of 500
// boxes. Reported per run: time per move (only the controller's own work is timed: our Move,
// Bullet's pair update and updateAction), how far
// each strays from the intended path (centre line x = 0, feet on the surface), and the final z.
// Then tunnelling: 64 trials at 240 u/s into 0.1 thick floors and walls (32 falls at spread
// points and angles onto a floor plate, 32 runs into a wall); each trial that ends on the far
// side of the plate counts as a tunnel.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>

#include "BenchScene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_bench {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kFrames = 420;
constexpr float kTan20 = 0.36397f;
constexpr float kRampEndZ = 9 + 7.5175f;  // 8 units of 20° slope
constexpr float kPlateau = 0.4f + 2.7362f;

std::vector<BoxSpec> Course() {
    std::vector<BoxSpec> boxes = ClutterRoom(500, 0, 7);
    boxes.push_back({{0, 0.1f, 17}, {6, 0.2f, 26}});
    boxes.push_back({{0, 0.2f, 18}, {6, 0.4f, 24}});
    float a = glm::radians(20.0f);
    glm::vec3 up(0, std::cos(a), -std::sin(a));  // the ramp's normal, rising towards +z
    glm::vec3 top(0, 0.4f + std::sin(a) * 4, 9 + std::cos(a) * 4);
    boxes.push_back({top - up * 0.5f, {6, 1, 8}, -20});
    boxes.push_back({{0, kPlateau * 0.5f, (kRampEndZ + 30) * 0.5f}, {6, kPlateau, 30 - kRampEndZ}});
    boxes.push_back({{0.9f, kPlateau + 1.5f, 22.5f}, {1, 3, 7}});
    return boxes;
}

float Surface(float z) {
    if (z < 4) return 0;
    if (z < 6) return 0.2f;
    if (z < 9) return 0.4f;
    if (z < kRampEndZ) return 0.4f + (z - 9) * kTan20;
    return kPlateau;
}

glm::vec3 Input(float z) {
    return z > 19 && z < 26 ? glm::vec3(1.5f, 0, 4) : glm::vec3(0, 0, 4);
}

// Sideways: distance from the centre line. Height: feet against the surface under the capsule's
// centre (this counts climbing a step while the centre is still before its edge, and the gap
// or sinking each controller keeps on the floor).
struct PathStats {
    double side = 0, sideMax = 0, height = 0, heightMax = 0;
    int n = 0;
    void Add(glm::vec3 feet) {
        double s = std::fabs(feet.x), h = std::fabs(feet.y - Surface(feet.z));
        side += s, sideMax = std::max(sideMax, s), height += h, heightMax = std::max(heightMax, h), ++n;
    }
    void Report(benchmark::State& state, float finalZ) const {
        state.counters["side_mean"] = side / n;
        state.counters["side_max"] = sideMax;
        state.counters["height_mean"] = height / n;
        state.counters["height_max"] = heightMax;
        state.counters["final_z"] = finalZ;
    }
};

void BM_Controller_Ours(benchmark::State& state) {
    auto rt = MakeRuntime();
    for (const BoxSpec& b : Course()) AddBox(b);
    auto& go = engine::GameObject::Create("Player");
    auto* cc = go.AddComponent<engine::CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(2);
    cc->SetCenter({0, 1, 0});
    PathStats stats;
    float finalZ = 0;
    for (auto _ : state) {
        cc->SetEnabled(false);
        go.GetTransform().SetPosition({0, 0.02f, 0});
        cc->SetEnabled(true);
        float vy = 0;
        stats = {};
        double seconds = 0;
        for (int i = 0; i < kFrames; ++i) {
            glm::vec3 p = go.GetTransform().Position();
            vy = cc->IsGrounded() && vy < 0 ? -1.0f : vy - 20 * kDt;
            glm::vec3 v = Input(p.z);
            auto t0 = std::chrono::steady_clock::now();
            cc->Move(glm::vec3(v.x, vy, v.z) * kDt);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            stats.Add(go.GetTransform().Position());
        }
        finalZ = go.GetTransform().Position().z;
        state.SetIterationTime(seconds);
    }
    stats.Report(state, finalZ);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_Controller_Ours)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Bullet's controller in a world of the same boxes. Arg 0: default ghost sweep; 1: world sweep.
void BM_Controller_BulletKinematic(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btGhostPairCallback ghostPairs;
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const BoxSpec& b : Course()) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        btQuaternion q(btVector3(1, 0, 0), glm::radians(b.tiltX));
        o->setWorldTransform(btTransform(q, btVector3(b.center.x, b.center.y, b.center.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        o->forceActivationState(ISLAND_SLEEPING);
        objects.push_back(std::move(o));
    }
    btCapsuleShape capsule(0.4f, 1.2f);
    btPairCachingGhostObject ghost;
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    world.addCollisionObject(&ghost, btBroadphaseProxy::CharacterFilter,
                             btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    btKinematicCharacterController controller(&ghost, &capsule, 0.3f, btVector3(0, 1, 0));
    controller.setGravity(btVector3(0, -20, 0));
    controller.setMaxSlope(glm::radians(45.0f));
    controller.setUseGhostSweepTest(state.range(0) == 0);
    PathStats stats;
    float finalZ = 0;
    for (auto _ : state) {
        ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.0f, 0)));
        controller.reset(&world);
        controller.warp(btVector3(0, 1.0f, 0));
        stats = {};
        double seconds = 0;
        for (int i = 0; i < kFrames; ++i) {
            btVector3 c = ghost.getWorldTransform().getOrigin();
            glm::vec3 v = Input(c.z()) * kDt;
            controller.setWalkDirection(btVector3(v.x, 0, v.z));
            // Timed with the ghost's pair update, without which Bullet's controller cannot move
            // (ours syncs and queries the world inside its Move).
            auto t0 = std::chrono::steady_clock::now();
            world.updateSingleAabb(&ghost);
            broadphase.calculateOverlappingPairs(&dispatcher);
            controller.updateAction(&world, kDt);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            c = ghost.getWorldTransform().getOrigin();
            stats.Add({c.x(), c.y() - 1.0f, c.z()});
        }
        finalZ = ghost.getWorldTransform().getOrigin().z();
        state.SetIterationTime(seconds);
    }
    stats.Report(state, finalZ);
    state.SetItemsProcessed(state.iterations() * kFrames);
    world.removeCollisionObject(&ghost);
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_Controller_BulletKinematic)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

constexpr float kFast = 240;  // [u/s]
constexpr int kTrials = 64;
constexpr int kTrialFrames = 8;  // 32 u of travel: every trial meets its plate, none leaves it
constexpr float kPlate = 0.1f;   // thickness of the floor and the wall

// Trial i: where the capsule starts and the velocity it is driven at. Falls start 2 m over a
// floor plate (top at y = 0), runs 2 m before a wall (its near face at z = 5).
struct Trial {
    glm::vec3 start;  // capsule centre
    glm::vec3 velocity;
    bool fall;
};
Trial MakeTrial(int i) {
    const float a = static_cast<float>(i % 32) / 32.0f;
    if (i < 32) {
        glm::vec3 drift(std::cos(a * 6.283f) * 20.0f * a, 0, std::sin(a * 6.283f) * 20.0f * a);
        return {{-4 + 8 * a, 3, -4 + 8 * (1 - a)}, drift + glm::vec3(0, -kFast, 0), true};
    }
    glm::vec3 dir = glm::normalize(glm::vec3(std::sin((a - 0.5f) * 1.4f), 0, std::cos((a - 0.5f) * 1.4f)));
    return {{-3 + 6 * a, 1.2f, 3}, dir * kFast, false};
}
// Through: below the floor plate, or beyond the wall.
bool Tunnelled(const Trial& t, const glm::vec3& center) {
    return t.fall ? center.y < -kPlate : center.z > 5 + kPlate;
}
std::vector<BoxSpec> ThinPlates() {
    // Wide enough that nothing slides or drifts off an edge within a trial (the size of a room).
    return {{{0, -kPlate * 0.5f, 0}, {60, kPlate, 60}},        // floor
            {{0, 1.5f, 5 + kPlate * 0.5f}, {60, 3, kPlate}}};  // wall, standing on the floor
}

void BM_Tunnelling_Ours(benchmark::State& state) {
    auto rt = MakeRuntime();
    for (const BoxSpec& b : ThinPlates()) AddBox(b);
    auto& go = engine::GameObject::Create("Player");
    auto* cc = go.AddComponent<engine::CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(2);
    cc->SetCenter({0, 0, 0});
    int tunnelled = 0;
    for (auto _ : state) {
        tunnelled = 0;
        for (int i = 0; i < kTrials; ++i) {
            Trial t = MakeTrial(i);
            cc->SetEnabled(false);
            go.GetTransform().SetPosition(t.start);
            cc->SetEnabled(true);
            for (int f = 0; f < kTrialFrames; ++f) cc->Move(t.velocity * kDt);
            tunnelled += Tunnelled(t, go.GetTransform().Position());
        }
    }
    state.counters["trials"] = kTrials;
    state.counters["tunnelled"] = tunnelled;
}
BENCHMARK(BM_Tunnelling_Ours)->Unit(benchmark::kMillisecond);

// Arg 0: the default ghost sweep; 1: the world sweep.
void BM_Tunnelling_BulletKinematic(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btGhostPairCallback ghostPairs;
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const BoxSpec& b : ThinPlates()) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y, b.center.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    btCapsuleShape capsule(0.4f, 1.2f);
    btPairCachingGhostObject ghost;
    ghost.setCollisionShape(&capsule);
    ghost.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
    world.addCollisionObject(&ghost, btBroadphaseProxy::CharacterFilter,
                             btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
    btKinematicCharacterController controller(&ghost, &capsule, 0.3f, btVector3(0, 1, 0));
    controller.setMaxSlope(glm::radians(45.0f));
    controller.setFallSpeed(kFast);
    controller.setGravity(btVector3(0, 0, 0));
    controller.setUseGhostSweepTest(state.range(0) == 0);
    int tunnelled = 0;
    for (auto _ : state) {
        tunnelled = 0;
        for (int i = 0; i < kTrials; ++i) {
            Trial t = MakeTrial(i);
            btVector3 start(t.start.x, t.start.y, t.start.z);
            ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), start));
            controller.reset(&world);
            controller.warp(start);
            const glm::vec3 walk(t.velocity.x * kDt, 0, t.velocity.z * kDt);
            for (int f = 0; f < kTrialFrames; ++f) {
                controller.setWalkDirection(btVector3(walk.x, 0, walk.z));
                if (t.fall) controller.setLinearVelocity(btVector3(walk.x / kDt, t.velocity.y, walk.z / kDt));
                world.updateSingleAabb(&ghost);
                broadphase.calculateOverlappingPairs(&dispatcher);
                controller.updateAction(&world, kDt);
            }
            btVector3 c = ghost.getWorldTransform().getOrigin();
            tunnelled += Tunnelled(t, {c.x(), c.y(), c.z()});
        }
    }
    state.counters["trials"] = kTrials;
    state.counters["tunnelled"] = tunnelled;
    world.removeCollisionObject(&ghost);
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_Tunnelling_BulletKinematic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace physics_bench
