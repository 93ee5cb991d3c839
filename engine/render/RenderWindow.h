#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

class RenderBackend;

// An SDL window with an OpenGL ES 3.0 context (current on the calling thread). With SDL's
// "offscreen" video driver it works without a display server. SDL's video subsystem is
// started on first use and left running for the rest of the process.
class RenderWindow {
public:
    struct Settings {
        std::string title = "parkour";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool resizable = true;
        bool vsync = true;
    };

    // Null, with `error` set, when SDL video or a GLES 3.0 context is unavailable.
    static std::unique_ptr<RenderWindow> Create(const Settings& settings, std::string& error);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    // A GLES backend drawing into this window's context.
    std::unique_ptr<RenderBackend> CreateBackend();
    // The SDL_Window (for the platform layer's event handling).
    void* SdlWindow() const;
    void Swap();
    glm::ivec2 DrawableSize() const;
    // True when swaps are paced by the display (false on the offscreen driver).
    bool VsyncActive() const { return vsync_; }
    // Hz; 60 when the display reports none.
    double RefreshRate() const;
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return fullscreen_; }

private:
    struct Data;
    RenderWindow();
    std::unique_ptr<Data> data_;
    bool vsync_ = false;
    bool fullscreen_ = false;
};

}  // namespace engine
