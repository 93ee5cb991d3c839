/*
 * Opens an SDL window with a GLES context and wraps swapping, sizing and fullscreen. Create does
 * the work in a fixed order: video subsystem, attributes, window, context, check, swap interval.
 * Each failing step fills the error and returns null, and the destructor then frees whatever had
 * been made so far.
 */
#include "engine/render/RenderWindow.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GlesBackend.h"

namespace engine {

struct RenderWindow::Data {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
};

RenderWindow::RenderWindow() : data_(std::make_unique<Data>()) {}

// Either handle may be null after a failed Create. The context goes first because it was made for
// the window.
RenderWindow::~RenderWindow() {
    if (data_->context) SDL_GL_DeleteContext(data_->context);
    if (data_->window) SDL_DestroyWindow(data_->window);
    // The video subsystem stays up: quitting it unloads the GL driver, and windows come and go
    // (tests, benchmarks) within one process.
}

std::unique_ptr<RenderWindow> RenderWindow::Create(const Settings& s, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = Str("SDL video: ", SDL_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<RenderWindow> w(new RenderWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    w->data_->offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    // Every attribute before the window: SDL reads them when it creates the surface.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->data_->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        s.width, s.height, flags);
    if (!w->data_->window) {
        error = Str("SDL window: ", SDL_GetError());
        return nullptr;
    }
    w->data_->context = SDL_GL_CreateContext(w->data_->window);
    if (!w->data_->context) {
        error = Str("GLES 3.0 context: ", SDL_GetError());
        return nullptr;
    }
    // The check below asks about the current context, so this one has to be made current first.
    SDL_GL_MakeCurrent(w->data_->window, w->data_->context);
    if (!GlesBackend::ContextIsUsable(error)) return nullptr;
    w->fullscreen_ = s.fullscreen;
    // Counts as active only if it was asked for, the driver is not offscreen and SDL accepted the
    // interval; the offscreen driver is never asked.
    w->vsync_ = s.vsync && !w->data_->offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!s.vsync) SDL_GL_SetSwapInterval(0);
    Log::Info(Str("window ", s.width, "x", s.height, " on ", driver ? driver : "?", ", ",
                  GlesBackend::Describe(), w->vsync_ ? ", vsync" : ", paced by the clock"));
    return w;
}

std::unique_ptr<RenderBackend> RenderWindow::CreateBackend() {
    return std::make_unique<GlesBackend>();
}
void* RenderWindow::SdlWindow() const {
    return data_->window;
}
void RenderWindow::Swap() {
    SDL_GL_SwapWindow(data_->window);
}

// In pixels, which on a high-DPI display can be more than the window size asked for in Create.
glm::ivec2 RenderWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(data_->window, &w, &h);
    return {w, h};
}

double RenderWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    int index = SDL_GetWindowDisplayIndex(data_->window);
    // A failed query or a rate of 0 falls through to the default below.
    if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void RenderWindow::SetFullscreen(bool on) {
    // The flag follows the window only on success, so a refused switch leaves IsFullscreen as it
    // was.
    if (SDL_SetWindowFullscreen(data_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

}  // namespace engine
