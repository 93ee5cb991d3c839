#include "engine/platform/Application.h"

#include <fcntl.h>
#include <semaphore.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SafeFile.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/DevicePlatform.h"
#include "engine/platform/Display.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#if PARKOUR_WITH_RENDER
#include "engine/render/Screen.h"
#endif

#ifndef PARKOUR_SOURCE_DIR
// With an empty source folder, the last asset fallback is "assets" relative to the working
// directory.
#define PARKOUR_SOURCE_DIR ""
#endif
#ifndef PARKOUR_VERSION
#define PARKOUR_VERSION "0.0.0"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// SIGUSR1 / SIGUSR2: a headless run's stand-in for the platform sending the app to the
// background and back.
std::atomic<int> lifecycleSignal{0};
Application* running = nullptr;
int targetFrameRate = 0;
bool keepAwake = false;
void OnLifecycleSignal(int sig) { lifecycleSignal = sig; }

// SIGINT and SIGTERM: the loop ends after the frame in progress, the store is flushed and the
// program exits with 128 + the signal. Should that not happen within StopGraceSeconds (a frame
// or the teardown stuck), the watchdog ends the process anyway: every finished frame is already
// on disk. A second signal ends it at once.
constexpr int StopGraceSeconds = 5;
std::atomic<int> stopSignal{0};
sem_t watchdogWake;

void OnStopSignal(int sig) {
    if (stopSignal.exchange(sig) != 0) _exit(128 + sig);
    sem_post(&watchdogWake);
}

void InstallStopSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        sem_init(&watchdogWake, 0, 0);
        std::thread([] {
            while (sem_wait(&watchdogWake) != 0) {
            }
            std::this_thread::sleep_for(std::chrono::seconds(StopGraceSeconds));
            static const char message[] = "parkour: still running 5 s after the stop signal; exiting now\n";
            ssize_t unused = ::write(2, message, sizeof message - 1);
            (void)unused;
            _exit(128 + stopSignal.load());
        }).detach();
        for (int sig : {SIGINT, SIGTERM}) {
            struct sigaction old {};
            sigaction(sig, nullptr, &old);
            // A shell starts background jobs with SIGINT ignored; they keep ignoring it.
            if (sig == SIGINT && old.sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = OnStopSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = 0;  // no restart: a blocking call returns instead of holding the stop
            sigaction(sig, &action, nullptr);
        }
    });
}

// Empty when `path` can be written (an existing regular file, or a new file in a writable
// folder), without changing or leaving anything; otherwise why not.
std::string CannotWrite(const std::string& path) {
    if (std::string what = SafeFile::NotRegular(path); !what.empty()) return "it is " + what;
    bool existed = SafeFile::KindOf(path) == SafeFile::Kind::Regular;
    int fd =
        ::open(path.c_str(),
               O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (existed ? O_APPEND : O_CREAT | O_EXCL), 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    return {};
}

// A function-local static is built on first use, so a factory can be registered even during static
// initialisation.
Application::DisplayFactory& Factory() {
    static Application::DisplayFactory factory;
    return factory;
}

// The /proc link gives the real path on Linux; argv[0] is the fallback and may be relative or a
// bare name.
std::string ExecutablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.string();
    return argv0 ? std::string(argv0) : std::string();
}

}  // namespace

Application::Application() = default;

Application::~Application() { Teardown(); }

// Zero means no target, and Loop then paces to the display's refresh rate; negative values become
// zero.
void Application::SetTargetFrameRate(int framesPerSecond) { targetFrameRate = std::max(0, framesPerSecond); }
int Application::TargetFrameRate() { return targetFrameRate; }

double Application::RefreshRate() {
    if (running && running->display_) return running->display_->RefreshRate();
    return 60.0;
}

// The wish is stored even without a display, and Setup applies it once one exists.
void Application::SetKeepAwake(bool keep) {
    keepAwake = keep;
    if (running && running->display_) running->display_->SetKeepAwake(keep);
}

bool Application::KeepAwake() { return keepAwake; }

void Application::SetDisplayFactory(DisplayFactory factory) { Factory() = std::move(factory); }

void Application::AddCommand(std::string words, Command command) {
    commands_.emplace_back(std::move(words), std::move(command));
}

std::string Application::DefaultDataDir() {
    return DevicePlatform::Current().DataFolder();
}

// An explicit flag wins unchecked; Setup tests that the folder exists. Otherwise a folder beside
// the executable or in ../share counts only if it contains ProjectSettings, with the source tree
// as last resort.
std::string Application::FindAssets(const std::string& flag, const std::string& exePath) {
    if (!flag.empty()) return flag;
    std::error_code ec;
    fs::path exeDir = fs::path(exePath).parent_path();
    for (fs::path candidate : {exeDir / "assets", exeDir / "../share/parkour/assets"}) {
        if (fs::is_directory(candidate / "ProjectSettings", ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return (fs::path(PARKOUR_SOURCE_DIR) / "assets").string();
}

int Application::Run(int argc, char** argv, GameRegistration registerGame) {
    InstallStopSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    exePath_ = ExecutablePath(argc > 0 ? argv[0] : nullptr);
    Options options;
    if (auto error = options.Parse(args)) {
        std::fprintf(stderr, "parkour: %s\n\n%s", error->c_str(), Options::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Options::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("parkour %s\n", PARKOUR_VERSION);
        return 0;
    }

    AddCommand("prefs dump", [](Application& app) {
        return PrefsStore::DumpFile((fs::path(app.DataDir()) / "prefs.db").string(), std::cout, std::cerr);
    });

    if (!options.command.empty()) {
        std::string words;
        for (auto& w : options.command) words += (words.empty() ? "" : " ") + w;
        for (auto& [name, command] : commands_) {
            if (name != words) continue;
            options_ = options;
            dataDir_ = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
            return command(*this);
        }
        std::fprintf(stderr, "parkour: unknown command '%s'\n\n%s", words.c_str(), Options::Usage().c_str());
        return 2;
    }

    if (!Setup(options, registerGame)) {
        Teardown();
        return 1;
    }
    std::signal(SIGUSR1, OnLifecycleSignal);
    std::signal(SIGUSR2, OnLifecycleSignal);
    Loop();
    Teardown();
    if (int sig = stopSignal.load()) return 128 + sig;
    return exitCode_;
}

bool Application::Setup(const Options& options, GameRegistration registerGame) {
    options_ = options;
    exitCode_ = 0;
    screenshotDone_ = false;
    if (!options_.logFile.empty() && !Log::SetFile(options_.logFile)) return false;  // SetFile said why
    for (const std::string* file : {&options_.reportFile, &options_.screenshotFile}) {
        if (file->empty()) continue;
        if (std::string why = CannotWrite(*file); !why.empty()) {
            Log::Error(Str("cannot write ", *file, " (", why, ")"));
            return false;
        }
    }

    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) Log::Error(Str("cannot create the data folder ", dataDir_, ": ", ec.message()));
    FolderLock::Result locked = FolderLock::Result::Unlockable;
    std::string lockProblem;
    folderLock_ = FolderLock::Acquire(dataDir_, locked, lockProblem);
    if (locked == FolderLock::Result::Busy) {
        Log::Error(Str("another game is already running on the data folder ", dataDir_,
                       "; only one may use it at a time (or pass another --data-dir)"));
        return false;
    }
    if (locked == FolderLock::Result::Unlockable) Log::Info(Str("data folder not locked: ", lockProblem));

    Settings::Clear();
    Settings::LoadFile((fs::path(dataDir_) / "settings.json").string());
    for (auto& [key, value] : options_.config) Settings::Set(key, value);
    Settings::Set("data_dir", dataDir_);
    if (options_.headless && !Settings::Get("audio.device")) Settings::Set("audio.device", "null");
    // --input-script: read by the input module when it is registered on the runtime below.
    if (!options_.inputScript.empty()) Settings::Set("input_script", options_.inputScript);

    std::string assets = options_.assetsDir.empty() ? DevicePlatform::Current().PackagedAssets() : "";
    if (assets.empty()) assets = FindAssets(options_.assetsDir, exePath_.empty() ? ExecutablePath(nullptr) : exePath_);
    if (!fs::is_directory(assets, ec)) {
        Log::Error(Str("asset folder not found: ", assets, " (use --assets DIR)"));
        return false;
    }
    Resources::SetDefaultRoot(assets);
#if PARKOUR_WITH_RENDER
    Screen::SetSafeAreaInsets(
        {options_.safeArea[0], options_.safeArea[1], options_.safeArea[2], options_.safeArea[3]});
#endif

    prefs_ = PrefsStore::Open((fs::path(dataDir_) / "prefs.db").string());
    Prefs::SetStore(prefs_.get());

    runtime_ = std::make_unique<Runtime>();
    Runtime& rt = *runtime_;
    if (options_.seed) rt.Rng().Seed(*options_.seed);
    rt.SetShuffleStartOrder(options_.shuffleStartOrder, options_.seed.value_or(1));
    if (registerGame) registerGame(rt);
    if (!options_.inputScript.empty()) {
        InputState* input = rt.Get<InputState>();
        if (!input || !input->Script()) {
            Log::Error(Str("--input-script ", options_.inputScript, " cannot be used; stopping"));
            return false;
        }
    }
    // Every change to the saved values is durable before the frame it was made in ends.
    rt.AddStageHook(Stage::EndOfFrame, 1000, [this] {
        if (prefs_) prefs_->Flush();
    });

    if (SimulatedClock()) {
        // The wall clock follows the simulated clock, so a headless or scripted run replays the
        // same way however fast the machine runs (or draws) it.
        const int64_t startTicks = DateTime::UtcNow().Ticks();
        Runtime* runtime = runtime_.get();
        DateTime::SetWallClock([startTicks, runtime] {
            return startTicks + static_cast<int64_t>(runtime->Clock().realTime * DateTime::TicksPerSecond);
        });
    }
    if (!options_.headless && Factory()) display_ = Factory()(*this);
    if (!options_.headless && !display_) Log::Info("no display available; running without a window");
    // Without a window nothing is presented: the presentation systems skip their work.
    rt.SetHeadless(!display_);
    if (!options_.screenshotFile.empty() && !display_) {
        Log::Error("--screenshot needs a window (not --headless); try SDL_VIDEODRIVER=offscreen");
        return false;
    }
    running = this;
    if (display_) display_->SetKeepAwake(keepAwake);
    if (startHook_) startHook_();

    const std::string& first = rt.GetResources().FirstScene();
    if (std::string problem = rt.GetResources().FirstSceneProblem(); !problem.empty()) {
        Log::Error(problem);
        return false;
    }
    Log::Info(Str("parkour ", PARKOUR_VERSION, ": assets ", assets, ", data ", dataDir_, ", first scene ", first));
    rt.LoadSceneAsync(first);
    return true;
}

int64_t Application::Loop() {
    frameMs_.clear();
    frameMs_.reserve(4096);
    frames_ = 0;
    lastFrame_ = std::chrono::steady_clock::now();
    while (Step()) {
    }
    WriteReport(frameMs_);
    if (!options_.screenshotFile.empty() && !screenshotDone_ && display_) {
        Log::Error(Str("the run ended before --screenshot-at ", options_.screenshotAt, " s; no screenshot written"));
        exitCode_ = 1;
    }
    return frames_;
}

bool Application::Step() {
    Runtime& rt = *runtime_;
    using Clock = std::chrono::steady_clock;
    if (quit_ || stopSignal.load()) return false;
    if (options_.frames && frames_ >= *options_.frames) return false;
    // Real (in headless runs: simulated) seconds, so a pausing screen cannot hold the run open.
    if (options_.seconds && rt.Clock().realTime >= *options_.seconds) return false;
    if (int sig = lifecycleSignal.exchange(0)) sig == SIGUSR1 ? EnterBackground() : EnterForeground();
    auto start = Clock::now();
    if (display_ && !display_->Poll()) return false;
    if (background_) {
        // Nothing to draw and no time passing: wait for the platform to bring the app back.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    }
    // A scripted run steps by the fixed step on screen too: its timing then matches the headless
    // run it was recorded against, whatever a frame costs to draw.
    const bool simulated = SimulatedClock() || !display_;
    const double simulatedStep = 1.0 / 60.0;
    double dt = simulated ? simulatedStep : std::chrono::duration<double>(start - lastFrame_).count();
    if (resumed_) dt = simulatedStep;  // the time away is not game time
    resumed_ = false;
    lastFrame_ = start;
    rt.Frame(dt);
    if (display_) display_->Present();
    auto end = Clock::now();
    frameMs_.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    ++frames_;
    if (!options_.headless) {
        // Pace to the target frame rate (vsync, where the display has it, paces on its own).
        double fps = targetFrameRate > 0 ? targetFrameRate : RefreshRate();
        auto next = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(10.0, fps)));
        std::this_thread::sleep_until(next);
    }
    return true;
}

void Application::Quit() {
    if (running) running->RequestQuit();
}

void Application::EnterBackground() {
    if (background_ || !runtime_) return;
    background_ = true;
    runtime_->SendApplicationPause(true);  // its handlers may still save values
    if (prefs_ && !prefs_->Flush()) {
        Log::Error("app: in the background, but the saved values could not be written");
        return;
    }
    Log::Info(Str("app: in the background at ", runtime_->Clock().gameTime, " s of game time (frame ",
                  runtime_->Clock().frameCount, "); saved values written"));
}

void Application::EnterForeground() {
    if (!background_ || !runtime_) return;
    background_ = false;
    resumed_ = true;
    Log::Info("app: back in the foreground");
    runtime_->SendApplicationPause(false);
}

void Application::WriteReport(const std::vector<double>& frameMs) {
    if (options_.reportFile.empty()) return;
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) {
        if (sorted.empty()) return 0.0;
        size_t i = static_cast<size_t>(std::min<double>(sorted.size() - 1, std::ceil(p * sorted.size()) - 1));
        return sorted[i];
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The slowest frames by their number (in a scripted run frame N starts at N / 60 s), to find
    // the hitches behind max_ms.
    std::vector<size_t> order(frameMs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const size_t shown = std::min<size_t>(5, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](size_t a, size_t b) { return frameMs[a] > frameMs[b]; });
    nlohmann::json slowest = nlohmann::json::array();
    for (size_t i = 0; i < shown; ++i) slowest.push_back({{"frame", order[i]}, {"ms", frameMs[order[i]]}});
    nlohmann::json report = {
        {"frames", frameMs.size()},
        {"slowest", slowest},
        {"median_ms", pct(0.5)},
        {"p99_ms", pct(0.99)},
        {"max_ms", sorted.empty() ? 0.0 : sorted.back()},
        {"peak_memory_mb", static_cast<double>(usage.ru_maxrss) / 1024.0},
    };
    std::ofstream out(options_.reportFile);
    out << report.dump(2) << '\n';
    out.close();
    if (!out) {
        Log::Error(Str("cannot write the frame-time report ", options_.reportFile));
        exitCode_ = 1;
    }
}

void Application::Teardown() {
    if (running == this) running = nullptr;
    if (runtime_ && SimulatedClock()) DateTime::SetWallClock(nullptr);
    display_.reset();
    runtime_.reset();
    Haptics::Shutdown();
    if (prefs_) prefs_->Flush();
    Prefs::SetStore(nullptr);
    prefs_.reset();
    folderLock_.reset();
}

}  // namespace engine
