// One physics step of a room-sized scene: 500 static boxes, 20 kinematic platforms moved by
// their transforms every step, 30 trigger volumes (some on the platforms' paths), and one
// controller walking a circle through them. Timed: PhysicsWorld::Step (sync, simulation,
// trigger pairs and dispatch); the platform writes and the controller's Move are reported apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "BenchScene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_bench {
namespace {

// A single benchmark builds the room, then in each iteration moves the platforms, moves the
// controller and steps the world, in that order, so each step sees the new positions. Separate
// clock readings around Move and Step feed the counters, while the benchmark's own time covers the
// whole iteration. EnterCounter sits on the trigger boxes and tallies their callbacks, which are
// summed after the loop.
class EnterCounter final : public engine::Component {
public:
    int enters = 0, stays = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
};

void BM_RoomStep(benchmark::State& state) {
    auto rt = MakeRuntime();
    std::vector<EnterCounter*> counters;
    // The ground box is added to the 499, which makes 500 static boxes.
    for (const BoxSpec& b : ClutterRoom(499, 0, 5)) AddBox(b);
    std::vector<engine::Transform*> platforms;
    for (int i = 0; i < 20; ++i) {
        // 0.314 is about a twentieth of a full turn, so the platforms are spread evenly on a
        // circle of radius 10, at heights 1, 2 and 3 in turn.
        float a = i * 0.314f;
        auto& p = AddBox({{std::cos(a) * 10, 1 + (i % 3), std::sin(a) * 10}, {2, 0.3f, 2}});
        platforms.push_back(&p.GetTransform());
    }
    for (int i = 0; i < 30; ++i) {
        float a = i * 0.21f;
        // Odd triggers sit at radius 10, on the platforms' circle, and even ones at radius 3, on
        // the controller's.
        auto& t = AddBox({{std::cos(a) * (i % 2 ? 10.0f : 3.0f), 1, std::sin(a) * (i % 2 ? 10.0f : 3.0f)},
                          {1.5f, 2, 1.5f},
                          0,
                          true});
        counters.push_back(t.AddComponent<EnterCounter>());
    }
    auto& player = engine::GameObject::Create("Player");
    player.GetTransform().SetPosition({3, 0.02f, 0});
    auto* cc = player.AddComponent<engine::CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetCenter({0, 1, 0});
    auto* world = rt->Get<engine::PhysicsWorld>();
    double t = 0, moveSeconds = 0, stepSeconds = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        // Simulated time advances by the same 0.02 s that is passed to Step, whatever the real
        // speed.
        t += 0.02;
        for (size_t i = 0; i < platforms.size(); ++i) {
            // At 0.5 rad/s on radius 10, each platform moves about 0.1 m per step.
            float a = static_cast<float>(i) * 0.314f + static_cast<float>(t) * 0.5f;
            platforms[i]->SetPosition({std::cos(a) * 10, 1.0f + (i % 3), std::sin(a) * 10});
        }
        float a = static_cast<float>(t) * 1.2f;
        auto t0 = std::chrono::steady_clock::now();
        // The direction is the circle's tangent at angle a. Turning at 1.2 rad/s on radius 3 needs
        // 3.6 m/s, or 0.072 m per step, and the small negative y presses the controller towards
        // the floor.
        cc->Move(glm::vec3(-std::sin(a), -0.05f, std::cos(a)) * (3.6f * 0.02f));
        auto t1 = std::chrono::steady_clock::now();
        world->Step(0.02f);
        auto t2 = std::chrono::steady_clock::now();
        moveSeconds += std::chrono::duration<double>(t1 - t0).count();
        stepSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++steps;
    }
    int enters = 0, stays = 0;
    for (auto* c : counters) enters += c->enters, stays += c->stays;
    state.counters["step_us"] = stepSeconds / steps * 1e6;
    state.counters["move_us"] = moveSeconds / steps * 1e6;
    // Average number of enter and stay callbacks per step, taken over all triggers.
    state.counters["pairs_per_step"] = static_cast<double>(stays + enters) / steps;
    state.counters["enters"] = enters;
    state.counters["colliders"] = world->ColliderCount();
}
BENCHMARK(BM_RoomStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace physics_bench
