// World 0 played by its complete input script, headless and in-process, set up exactly as
// `parkour --headless --seed 1 --input-script tests/scripts/world0-complete.json` sets it up:
// every frame of the run is timed (loading included). Reported: the median, p99 and worst
// frame [µs] and as a share of a 16.6 ms frame, the heap allocations per frame once the world
// has loaded, and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "game/GameModule.h"
#include "game/app/GameStart.h"
#include "tests/support/CountingAllocator.h"

namespace {

constexpr double kSeconds = 112.5;  // the script's length, as its end-to-end test plays it
constexpr double kFrame = 16.6667;  // [ms]

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, std::ceil(p * v.size()) - 1));
    return v[i];
}

void BM_World0ScriptedHeadless(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::vector<double> frameUs;
    std::vector<long> steadyAllocs;
    for (auto _ : state) {
        fs::path data = fs::temp_directory_path() / "parkour-bench-world0";
        fs::remove_all(data);
        engine::Options options;
        options.headless = true;
        options.seed = 1;
        options.dataDir = data.string();
        options.assetsDir = PARKOUR_SOURCE_DIR "/assets";
        options.inputScript = PARKOUR_SOURCE_DIR "/tests/scripts/world0-complete.json";
        options.seconds = kSeconds;
        frameUs.clear();
        steadyAllocs.clear();
        double total = 0;
        {
            engine::Application app;
            app.SetStartHook(KeloExtension::GameStart::OnGameStart);
            if (!app.Setup(options, game::RegisterGame)) {
                state.SkipWithError("the program did not set up");
                return;
            }
            engine::Log::SetConsoleLevel(engine::LogLevel::Error);
            engine::Runtime& rt = *app.GetRuntime();
            while (rt.Clock().realTime < kSeconds) {
                long allocs = 0;
                auto t0 = std::chrono::steady_clock::now();
                {
                    counting_allocator::Scope scope;
                    rt.Frame(1.0 / 60.0);
                    allocs = scope.Count();
                }
                auto t1 = std::chrono::steady_clock::now();
                double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
                frameUs.push_back(us);
                total += us;
                // The loading screen's few seconds excluded: the world is in and playing.
                if (rt.Clock().realTime > 15) steadyAllocs.push_back(allocs);
            }
            app.Teardown();
        }
        fs::remove_all(data);
        state.SetIterationTime(total * 1e-6);
    }
    const double median = Percentile(frameUs, 0.5), p99 = Percentile(frameUs, 0.99);
    state.counters["frames"] = static_cast<double>(frameUs.size());
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["max_us"] = frameUs.empty() ? 0 : *std::max_element(frameUs.begin(), frameUs.end());
    state.counters["median_%16.6ms"] = median / kFrame / 10;
    state.counters["p99_%16.6ms"] = p99 / kFrame / 10;
    long allocs = 0, framesWithAllocs = 0;
    for (long a : steadyAllocs) allocs += a, framesWithAllocs += a > 0;
    state.counters["allocs_per_frame"] =
        steadyAllocs.empty() ? 0 : static_cast<double>(allocs) / steadyAllocs.size();
    state.counters["frames_allocating_%"] =
        steadyAllocs.empty() ? 0 : 100.0 * static_cast<double>(framesWithAllocs) / steadyAllocs.size();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_World0ScriptedHeadless)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
