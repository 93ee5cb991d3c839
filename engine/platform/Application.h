#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Options.h"

namespace engine {

class Runtime;
class PrefsStore;
class Display;
class FolderLock;

// The program: parses the command line, prepares the data folder, settings, log, preferences
// store and asset root, creates the Runtime, loads the first scene and runs the frame loop until
// a stop condition (--frames, --seconds, the window closed, SIGINT/SIGTERM).
class Application {
public:
    // Registers the engine modules' and the game's types on a new runtime.
    using GameRegistration = std::function<void(Runtime&)>;
    // A developer subcommand such as "prefs dump": returns the exit code.
    using Command = std::function<int(Application&)>;

    Application();
    ~Application();

    // Returns the process exit code: 0 ok, 1 the run could not start or an output file could not
    // be written (the log says why), 2 usage error, 128 + N when signal N stopped it.
    int Run(int argc, char** argv, GameRegistration registerGame);
    void AddCommand(std::string words, Command command);

    // Sets up everything up to (not including) the frame loop; used by Run and by tests that
    // drive the program headless. Returns false (after logging why) when the setup failed.
    bool Setup(const Options& options, GameRegistration registerGame);
    // Runs frames until a stop condition; returns the number of frames run.
    int64_t Loop();
    // One turn of the loop: platform events, then a frame unless the app is in the background
    // (then it waits a little instead). False once a stop condition holds.
    bool Step();
    // How long each frame run so far took [ms] (platform events, the frame, presenting it).
    const std::vector<double>& FrameMilliseconds() const { return frameMs_; }
    void Teardown();
    void RequestQuit() { quit_ = true; }
    // Makes Run return non-zero (a requested output that failed), without stopping the run.
    void SetExitCode(int code) { exitCode_ = code; }
    // The display took the --screenshot: `written` false when the file could not be written.
    void ScreenshotTaken(bool written) {
        screenshotDone_ = true;
        if (!written) exitCode_ = 1;
    }
    // Asks the running application to stop after this frame; nothing without one.
    static void Quit();

    // The app left the screen (Android's home button or a call; a minimised window; SIGUSR1 in a
    // headless run): every component gets OnApplicationPause(true), then the preferences store
    // is written to disk, and no frame runs (game time stands still) until EnterForeground,
    // which sends OnApplicationPause(false) and resumes with a normal-length frame. Each is
    // ignored when the app is already there.
    void EnterBackground();
    void EnterForeground();
    bool InBackground() const { return background_; }

    const Options& GetOptions() const { return options_; }
    const std::string& DataDir() const { return dataDir_; }
    Runtime* GetRuntime() const { return runtime_.get(); }
    PrefsStore* Prefs() const { return prefs_.get(); }

    // Runs once, after the runtime exists and before the first scene loads (the game's start hook).
    void SetStartHook(std::function<void()> hook) { startHook_ = std::move(hook); }

    // Frame pacing and screen facilities for game code (on the running application).
    // A target of 0 means the display's refresh rate.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    // The display's refresh rate [Hz], 60 without a display.
    static double RefreshRate();
    static void SetKeepAwake(bool keepAwake);
    static bool KeepAwake();

    // A display factory for windowed runs (installed by the presentation layer).
    using DisplayFactory = std::function<std::unique_ptr<Display>(Application&)>;
    static void SetDisplayFactory(DisplayFactory factory);

    // The platform's user data folder for this game ($XDG_DATA_HOME/parkour on Linux).
    static std::string DefaultDataDir();
    // The asset root: --assets, else beside the executable, else the source tree.
    static std::string FindAssets(const std::string& flag, const std::string& exePath);

private:
    void WriteReport(const std::vector<double>& frameMs);
    // Headless and scripted runs step a simulated clock instead of the wall clock.
    bool SimulatedClock() const { return options_.headless || !options_.inputScript.empty(); }

    Options options_;
    std::string dataDir_;
    std::string exePath_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<FolderLock> folderLock_;  // held from Setup to Teardown
    std::vector<std::pair<std::string, Command>> commands_;
    std::function<void()> startHook_;
    bool quit_ = false;
    int exitCode_ = 0;
    bool screenshotDone_ = false;
    bool background_ = false;
    bool resumed_ = false;  // the next frame follows a stay in the background
    int64_t frames_ = 0;
    std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
    std::vector<double> frameMs_;
};

}  // namespace engine
