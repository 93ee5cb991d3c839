// parkour-bot-areas: derives the bots' parkour areas of every world from its course and writes
// them as templates (assets/Prefabs/Bots/<World>/AreaNN.json), one per room plus the finish.
// Run it after changing a world's rooms; the validator reports areas that no longer match.
//
//   parkour-bot-areas [--assets DIR] [--check] [World...]
//
// --check writes nothing and exits 1 when a written area differs from what the course gives.
// Without world names it takes the worlds whose scene already places parkour areas; name a world
// to derive its first areas. The lines a world scene needs (one instance per area, the room
// chain's "areas") are printed.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "game/GameModule.h"
#include "game/bots/AreaFiles.h"
#include "game/bots/ParkourArea.h"
#include "game/world/WorldScenes.h"

using namespace engine;

int main(int argc, char** argv) {
    std::string root = PARKOUR_SOURCE_DIR "/assets";
    bool check = false;
    std::vector<std::string> worlds;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            root = argv[++i];
        } else if (a == "--check") {
            check = true;
        } else if (!a.empty() && a[0] != '-') {
            worlds.push_back(a);
        } else {
            std::fprintf(stderr, "usage: parkour-bot-areas [--assets DIR] [--check] [World...]\n");
            return 2;
        }
    }
    Log::SetConsoleLevel(LogLevel::Error);
    Settings::Set("audio.device", "null");
    Resources::SetDefaultRoot(root);
    int failures = 0;
    Runtime runtime;
    game::RegisterGame(runtime);
    const bool named = !worlds.empty();
    if (!named) worlds = WorldSceneNames();
    for (const std::string& world : worlds) {
        OruBot::AreaFiles files;
        std::vector<std::string> problems;
        bool placed = true;
        auto derive = [&] {
            placed = !runtime.FindObjectsOfType<OruBot::ParkourArea>(true).empty();
            if (placed || named) files = OruBot::DeriveAreaFiles(world, problems);
        };
        if (!WithBuiltScene(world, derive)) {
            std::fprintf(stderr, "%s: the scene cannot be built\n", world.c_str());
            ++failures;
            continue;
        }
        if (!placed && !named) {
            std::printf("%s: no parkour areas placed yet (name the world to derive its first ones)\n", world.c_str());
            continue;
        }
        for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", world.c_str(), p.c_str());
        for (const std::string& n : files.notes) std::printf("%s: %s\n", world.c_str(), n.c_str());
        failures += static_cast<int>(problems.size());
        for (const auto& [path, text] : files.files) {
            const std::filesystem::path full = std::filesystem::path(root) / (path + ".json");
            std::ifstream in(full, std::ios::binary);
            std::stringstream old;
            old << in.rdbuf();
            if (old.str() == text) continue;
            if (check) {
                std::fprintf(stderr, "%s: %s is out of date\n", world.c_str(), path.c_str());
                ++failures;
                continue;
            }
            std::filesystem::create_directories(full.parent_path());
            std::ofstream(full, std::ios::binary) << text;
            std::printf("wrote %s\n", full.string().c_str());
        }
        std::printf("%s: %zu areas. The scene's lines:\n%s\n", world.c_str(), files.files.size(),
                    files.sceneLines.c_str());
    }
    return failures == 0 ? 0 : 1;
}
