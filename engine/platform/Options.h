#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The program's command line. Parse() accepts exactly the documented flags; anything else is
// an error with a message for the usage text.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;                 // "" = the platform's user data folder
    std::string assetsDir;               // "" = beside the executable, else the source tree
    std::optional<int64_t> frames;       // stop after this many frames
    std::optional<double> seconds;       // stop after this much (simulated, headless) real time
    std::optional<uint64_t> seed;
    std::string logFile;
    std::vector<std::pair<std::string, std::string>> config;  // --config KEY=VALUE, in order
    bool shuffleStartOrder = false;
    std::string reportFile;              // frame-time report (JSON)
    std::string inputScript;
    std::string screenshotFile;
    double screenshotAt = 0;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    // --safe-area L,T,R,B: the screen's insets [px] from a notch or rounded corners, standing in
    // for the ones a phone reports.
    int safeArea[4] = {0, 0, 0, 0};
    std::vector<std::string> command;    // a developer subcommand, e.g. {"prefs", "dump"}

    // Parses argv (without argv[0]). Returns an error message, or nothing on success.
    std::optional<std::string> Parse(const std::vector<std::string>& args);
    // Upper bounds of --frames and of --seconds / --screenshot-at: a run that long never ends in
    // practice, and a bigger value is a mistake (1e300 would never be reached by the clock).
    static constexpr int64_t MaxFrames = 100'000'000;
    static constexpr double MaxSeconds = 1'000'000;
    static std::string Usage();
};

}  // namespace engine
