#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/SdlDisplay.h"

namespace engine {

void RegisterPlatformModule(Runtime&) {
    // Windowed runs get the SDL window; --headless never asks for one.
    Application::SetDisplayFactory(
        [](Application& app) -> std::unique_ptr<Display> { return SdlDisplay::Create(app); });
}

}  // namespace engine
