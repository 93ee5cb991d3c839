// World 0 played by its complete input script in-process, set up exactly as
// `parkour [--headless] --seed 1 --input-script tests/scripts/world0-complete.json` sets it up.
//  - Headless: every frame of the run is timed (loading included). Reported: the median, p99
//    and worst frame [µs] and as a share of a 16.6 ms frame, the same for the main thread's CPU
//    time (on a shared machine a frame's wall time also holds the time it was not scheduled), the heap allocations per frame once
//    the world has loaded, and the process's peak resident memory.
//  - On screen (SDL's offscreen driver, 1280x720, the GLES renderer on this machine's software
//    rasteriser): the median, p99 and worst frame [ms], and the frames over 33 ms, all of them
//    and after the first 15 s (the loading screen and the home screen are over by then), the
//    main thread's CPU time per frame (the driver's own render threads not included); peak
//    resident memory with and without what the GL driver's own libraries hold.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "game/GameModule.h"
#include "game/app/GameStart.h"
#include "tests/support/CountingAllocator.h"

namespace {

constexpr double kSeconds = 209;  // the script's length, as its end-to-end test plays it
constexpr double kFrame = 16.6667;  // [ms]

// CPU time of the calling thread [µs].
double ThreadCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

// The program's options for world 0's complete script, as the command line above gives them.
engine::Options World0Options(bool headless, const std::filesystem::path& data) {
    engine::Options options;
    options.headless = headless;
    options.seed = 1;
    options.dataDir = data.string();
    options.assetsDir = PARKOUR_SOURCE_DIR "/assets";
    options.inputScript = PARKOUR_SOURCE_DIR "/tests/scripts/world0-complete.json";
    options.seconds = kSeconds;
    return options;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(std::min<double>(v.size() - 1, std::ceil(p * v.size()) - 1));
    return v[i];
}

void BM_World0ScriptedHeadless(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::vector<double> frameUs, cpuUs;
    std::vector<long> steadyAllocs;
    for (auto _ : state) {
        fs::path data = fs::temp_directory_path() / "parkour-bench-world0";
        fs::remove_all(data);
        const engine::Options options = World0Options(true, data);
        frameUs.clear();
        cpuUs.clear();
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
                const double c0 = ThreadCpuUs();
                auto t0 = std::chrono::steady_clock::now();
                {
                    counting_allocator::Scope scope;
                    rt.Frame(1.0 / 60.0);
                    allocs = scope.Count();
                }
                auto t1 = std::chrono::steady_clock::now();
                cpuUs.push_back(ThreadCpuUs() - c0);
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
    state.counters["cpu_median_us"] = Percentile(cpuUs, 0.5);
    state.counters["cpu_p99_us"] = Percentile(cpuUs, 0.99);
    state.counters["cpu_max_us"] = cpuUs.empty() ? 0 : *std::max_element(cpuUs.begin(), cpuUs.end());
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

// Resident memory [MB] of the mappings of the GL driver's files (Mesa's, LLVM's, the GL and EGL
// dispatch libraries): what the driver itself brings, not what the game asks of it.
double DriverLibrariesMb() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool driver = false;
    double kb = 0;
    while (std::getline(smaps, line)) {
        if (line.empty()) continue;
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
            line.find(':') > line.find(' ')) {
            for (const char* lib : {"swrast_dri", "libgallium", "libLLVM", "libGLES", "libEGL", "libglapi",
                                    "libGLX", "libGL.", "libdrm", "libgbm", "libvulkan", "libLLVM"}) {
                driver = line.find(lib) != std::string::npos;
                if (driver) break;
            }
            continue;
        }
        if (driver && line.rfind("Rss:", 0) == 0) kb += std::stod(line.substr(4));
    }
    return kb / 1024.0;
}

void BM_World0ScriptedOnScreen(benchmark::State& state) {
    namespace fs = std::filesystem;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::vector<double> frameMs;
    std::vector<double> frameTime;  // real (simulated) time at each frame's end
    std::vector<double> cpuMs;      // the main thread's CPU time per frame
    double driverMb = 0;
    for (auto _ : state) {
        fs::path data = fs::temp_directory_path() / "parkour-bench-world0-screen";
        fs::remove_all(data);
        const engine::Options options = World0Options(false, data);
        frameTime.clear();
        cpuMs.clear();
        {
            engine::Application app;
            app.SetStartHook(KeloExtension::GameStart::OnGameStart);
            if (!app.Setup(options, game::RegisterGame)) {
                state.SkipWithError("the program did not set up (no offscreen display?)");
                return;
            }
            engine::Log::SetConsoleLevel(engine::LogLevel::Error);
            engine::Runtime& rt = *app.GetRuntime();
            for (double c0 = ThreadCpuUs(); app.Step(); c0 = ThreadCpuUs()) {
                cpuMs.push_back((ThreadCpuUs() - c0) * 1e-3);
                frameTime.push_back(rt.Clock().realTime);
            }
            frameMs = app.FrameMilliseconds();
            driverMb = DriverLibrariesMb();
            app.Teardown();
        }
        fs::remove_all(data);
        double total = 0;
        for (double ms : frameMs) total += ms;
        state.SetIterationTime(total * 1e-3);
    }
    if (std::getenv("PARKOUR_BENCH_WORST")) {  // where the worst frames were, to find their cause
        std::vector<size_t> order(frameMs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frameMs[a] > frameMs[b]; });
        for (size_t k = 0; k < std::min<size_t>(25, order.size()); ++k) {
            size_t i = order[k];
            std::fprintf(stderr, "frame %zu at %.2f s: %.1f ms\n", i,
                         i < frameTime.size() ? frameTime[i] : -1.0, frameMs[i]);
        }
    }
    std::vector<double> playing;
    int over = 0, overPlaying = 0;
    for (size_t i = 0; i < frameMs.size(); ++i) {
        over += frameMs[i] > 33.0;
        if (i < frameTime.size() && frameTime[i] > 15) {
            playing.push_back(frameMs[i]);
            overPlaying += frameMs[i] > 33.0;
        }
    }
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["max_ms"] = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["over_33ms"] = over;
    state.counters["playing_p99_ms"] = Percentile(playing, 0.99);
    state.counters["playing_max_ms"] =
        playing.empty() ? 0 : *std::max_element(playing.begin(), playing.end());
    state.counters["playing_over_33ms"] = overPlaying;
    state.counters["cpu_median_ms"] = Percentile(cpuMs, 0.5);
    state.counters["cpu_p99_ms"] = Percentile(cpuMs, 0.99);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["peak_rss_mb"] = peak;
    state.counters["driver_libs_mb"] = driverMb;
    state.counters["peak_without_driver_libs_mb"] = peak - driverMb;
}
BENCHMARK(BM_World0ScriptedOnScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
