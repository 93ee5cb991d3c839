#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the shipped assets unless they point a runtime elsewhere.
    engine::Resources::SetDefaultRoot(PARKOUR_SOURCE_DIR "/assets");
    // Expected problems are logged by many tests; keep the console for failures.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // Tests never open a sound device, even those that clear the settings; the null device
    // still advances playback.
    engine::Settings::Set("audio.device", "null");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return RUN_ALL_TESTS();
}
