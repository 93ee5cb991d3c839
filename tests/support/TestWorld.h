#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/EngineModules.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace testing_support {

// A headless runtime with every engine module registered; frames advance by a fixed step.
class TestWorld {
public:
    TestWorld() { engine::RegisterEngineModules(runtime); }
    void Step(int frames = 1, double dt = 1.0 / 60.0) { runtime.Frames(frames, dt); }
    engine::Runtime runtime;
};

// A temporary folder removed when the fixture ends.
class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::temp_directory_path() / "parkour-test-XXXXXX";
        std::string pattern = base.string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& relative) const { return (std::filesystem::path(path_) / relative).string(); }
    // Writes a file (creating folders); returns its full path.
    std::string Write(const std::string& relative, const std::string& text) const {
        auto full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
        return full.string();
    }

private:
    std::string path_;
};

}  // namespace testing_support
