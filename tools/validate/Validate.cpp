// parkour-validate: loads every asset under the asset root, builds every template and scene,
// runs the game's content checks, and prints every problem. Exit code 1 when there is any.
// It reads the assets exactly as the game does, so whatever the game refuses or warns about at
// load is a problem here too.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/ContentChecks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "game/GameModule.h"

using namespace engine;

namespace {

int Validate(const std::string& root);

}  // namespace

int main(int argc, char** argv) {
    std::string root = PARKOUR_SOURCE_DIR "/assets";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::fprintf(stderr, "usage: parkour-validate [--assets DIR]\n");
            return 2;
        }
    }
    Log::SetConsoleLevel(LogLevel::Error);
    Settings::Set("audio.device", "null");  // checking assets needs no sound card
    try {
        return Validate(root);
    } catch (const std::exception& e) {
        // A fault of the validator itself, never an answer about the assets: say so and fail.
        std::fprintf(stdout, "parkour-validate: stopped by an error: %s\n", e.what());
        return 1;
    }
}

namespace {

int Validate(const std::string& root) {
    Resources::SetDefaultRoot(root);
    LogCapture capture;
    int checked = 0;
    {
        Runtime runtime;
        game::RegisterGame(runtime);
        Resources& resources = runtime.GetResources();
        for (const std::string& path : resources.ListAssets()) {
            // Project settings and service configuration are plain data files, not assets.
            if (path.rfind("ProjectSettings/", 0) == 0 || path.rfind("Configs/", 0) == 0) continue;
            ++checked;
            std::shared_ptr<Asset> asset = resources.Get(path);
            if (!asset) continue;
            if (auto tpl = std::dynamic_pointer_cast<Template>(asset)) {
                runtime.NewScene("validate");
                Resources::Instantiate(tpl);
            } else if (path.rfind("Scenes/", 0) == 0) {
                runtime.NewScene("validate");
                resources.InstantiateScene(path.substr(7));
            }
            runtime.NewScene("validate");
        }
        for (auto& [name, check] : ContentChecks::All()) check();
        if (std::string problem = resources.FirstSceneProblem(); !problem.empty()) Log::Error(problem);
    }
    int problems = 0;
    for (auto& line : capture.Lines()) {
        if (line.level < LogLevel::Warning) continue;
        ++problems;
        std::fprintf(stdout, "%s\n", line.text.c_str());
    }
    std::fprintf(stdout, "%d assets checked, %d problems\n", checked, problems);
    return problems == 0 ? 0 : 1;
}

}  // namespace
