// Cost of the engine's own frame machinery: the frame loop with many idle and some updating
// components, routine resumes, and event raises.

#include <benchmark/benchmark.h>

#include "engine/EngineModules.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Three benchmarks share these small components. The frame and routine benchmarks each build a
// runtime, fill it with objects and run one frame before timing, so that first-frame work stays
// out of the result, and then time whole frames. The event benchmark needs no runtime and times
// Raise alone.
class IdleComponent : public Component {};

class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override { angle += Time::DeltaTime(); }
};

class Ticker : public Behaviour {
public:
    int ticks = 0;
    // The loop has no exit, so a routine stays alive across frames, and each resume adds one tick
    // before it suspends again.
    Routine Run() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

void BM_FrameLoop(benchmark::State& state) {
    Runtime rt;
    RegisterEngineModules(rt);
    const int idle = static_cast<int>(state.range(0));
    const int updating = static_cast<int>(state.range(1));
    for (int i = 0; i < idle; ++i) GameObject::Create("idle").AddComponent<IdleComponent>();
    for (int i = 0; i < updating; ++i) GameObject::Create("spin").AddComponent<Spinner>();
    rt.Frame(1.0 / 60);
    for (auto _ : state) rt.Frame(1.0 / 60);
    state.counters["components"] = idle + updating;
}
// The arguments are idle and updating counts; the empty case gives the fixed cost of a frame to
// subtract from the others.
BENCHMARK(BM_FrameLoop)->Args({5000, 500})->Args({5000, 0})->Args({0, 0})->Unit(benchmark::kMicrosecond);

void BM_RoutineResumes(benchmark::State& state) {
    Runtime rt;
    RegisterEngineModules(rt);
    const int count = static_cast<int>(state.range(0));
    auto* t = GameObject::Create("t").AddComponent<Ticker>();
    // Every call to Run makes a separate coroutine, but they all increment the same Ticker's
    // counter.
    for (int i = 0; i < count; ++i) t->StartRoutine(t->Run());
    rt.Frame(1.0 / 60);
    for (auto _ : state) rt.Frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineResumes)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EventRaise(benchmark::State& state) {
    Event<int> e;
    // Declared after the event, so the subscriptions are destroyed before it.
    std::vector<Subscription> subs;
    int sum = 0;
    const int listeners = static_cast<int>(state.range(0));
    for (int i = 0; i < listeners; ++i) subs.push_back(e.Subscribe([&sum](int v) { sum += v; }));
    for (auto _ : state) {
        e.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
    // Items are listener calls: 100 listeners count as 100 items per Raise, which makes the three
    // sizes comparable per call.
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
