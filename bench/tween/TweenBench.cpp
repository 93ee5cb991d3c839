// 10,000 float tweens advanced once per benchmark iteration (one frame), ours beside the peer.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#if PARKOUR_HAVE_TWEENY
#include <tweeny/tweeny.h>
#endif

namespace {

// The count is shared by the engine and peer cases, so their items-per-second figures compare
// directly.
constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Float tweens through a getter and a setter, OutQuad, long enough never to finish.
void BM_EngineFloatTweens(benchmark::State& state) {
    engine::Runtime rt;
    engine::RegisterEngineModules(rt);
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        // The two lambdas keep this pointer for the tween's whole life, so values must keep its
        // size once the loop starts; a reallocation would leave every tween writing to freed
        // memory.
        float* v = &values[i];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 1000.0f + i)
            .SetEase(engine::Ease::OutQuad);
    }
    engine::TweenManager& manager = engine::TweenManager::Current();
    for (auto _ : state) {
        // Calling the manager directly keeps the other stages of a runtime frame out of the
        // measurement. At 1/60 per call, the shortest tween of 1000 would need 60,000 calls to
        // end.
        manager.Update(engine::TweenUpdate::Game, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_EngineFloatTweens)->Unit(benchmark::kMicrosecond);

// The same with transform position tweens (the most common kind in the game).
void BM_EngineMoveTweens(benchmark::State& state) {
    engine::Runtime rt;
    engine::RegisterEngineModules(rt);
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject& go = engine::GameObject::Create("t");
        engine::Tweens::Move(go.GetTransform(), {10, 0, 0}, 1000.0f + i).SetEase(engine::Ease::OutQuad);
    }
    engine::TweenManager& manager = engine::TweenManager::Current();
    // Each update writes through to a transform, so this case also contains the cost of setting
    // positions.
    for (auto _ : state) manager.Update(engine::TweenUpdate::Game, kFrame);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_EngineMoveTweens)->Unit(benchmark::kMicrosecond);

#if PARKOUR_HAVE_TWEENY
void BM_PeerFloatTweens(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        // With steps of 16, a duration of 1,000,000 lasts 62,500 steps, close to the engine case's
        // 60,000.
        tweens.push_back(tweeny::from(0.0f).to(10.0f).during(1000000 + i).via(tweeny::easing::quadraticOut));
    }
    std::vector<float> values(kTweens, 0.0f);
    for (auto _ : state) {
        // The unsigned literal advances by duration units; a float argument would mean a fraction
        // of the whole tween. Storing the result matches the engine case's setter.
        for (int i = 0; i < kTweens; ++i) values[i] = tweens[i].step(16u);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PeerFloatTweens)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
