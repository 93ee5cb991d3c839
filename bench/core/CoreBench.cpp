// Cost of the engine's own frame machinery: the frame loop with many idle and some updating
// components, routine resumes, and event raises; and how the frame scales: with idle objects
// (1k, 5k, 20k: the cost per object should stay flat and tiny) and with the depth of the UI
// (4, 8, 16 levels: the cost per element should stay flat, not grow with the depth).

#include <benchmark/benchmark.h>

#include "engine/EngineModules.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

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

// Objects with a transform and a component that takes part in no phase, as most scenery does.
void BM_IdleObjects(benchmark::State& state) {
    Runtime rt;
    RegisterEngineModules(rt);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("idle").AddComponent<IdleComponent>();
    rt.Frames(2);
    for (auto _ : state) rt.Frame(1.0 / 60);
    state.counters["objects"] = n;
    state.counters["ns_per_object"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_IdleObjects)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// 64 chains of nested images `depth` deep on one canvas, laid out and drawn each frame (null
// backend, so the UI's own work is what is timed).
void BM_UiDepth(benchmark::State& state) {
    Screen::SetSize(1280, 720);
    Runtime rt;
    RegisterEngineModules(rt);
    const int depth = static_cast<int>(state.range(0));
    auto& canvasGo = GameObject::Create("Canvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    for (int chain = 0; chain < 64; ++chain) {
        Transform* parent = &canvasGo.GetTransform();
        for (int level = 0; level < depth; ++level) {
            auto& go = GameObject::Create("Element", parent);
            auto* r = go.AddComponent<RectTransform>();
            r->anchorMin = {0.05f, 0.05f};
            r->anchorMax = {0.95f, 0.95f};
            r->sizeDelta = {0, 0};
            if (level == 0) r->anchoredPosition = {(chain % 8) * 200.0f - 700, (chain / 8) * 110.0f - 400};
            go.AddComponent<Image>()->color = Color(0.2f, 0.3f + 0.02f * level, 0.6f, 0.5f);
            parent = &go.GetTransform();
        }
    }
    rt.Frames(2);
    for (auto _ : state) rt.Frame(1.0 / 60);
    const int elements = 64 * depth;
    state.counters["elements"] = elements;
    state.counters["ns_per_element"] = benchmark::Counter(
        elements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    state.counters["ui_draw_calls"] = rt.Get<Renderer>()->Stats().uiDrawCalls;
}
BENCHMARK(BM_UiDepth)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMicrosecond);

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
