#pragma once

#include <memory>
#include <string>

#include "engine/platform/Display.h"

namespace engine {

class Application;
class Runtime;
class RenderWindow;

// The game's window: an SDL window with a GLES 3.0 context whose renderer draws the frames.
// Poll() feeds keys, mouse (as touch kMouseFingerId), touches and gamepads to the input state,
// toggles fullscreen on F11, follows resizes, and sends focus and pause changes to the runtime.
// Present() swaps (pacing to the refresh rate when the display does not) and takes the
// --screenshot picture, after which it asks the application to quit.
class SdlDisplay final : public Display {
public:
    // Null (after logging why) when no window or context can be made.
    static std::unique_ptr<SdlDisplay> Create(Application& app);
    ~SdlDisplay() override;

    bool Poll() override;
    void Present() override;
    double RefreshRate() const override;

private:
    struct Data;
    explicit SdlDisplay(Application& app);
    std::unique_ptr<Data> data_;
};

}  // namespace engine
