#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace testing_support {

// A w×h window on SDL's offscreen driver (a real GLES context, no display server) that draws
// `renderer`'s frames, with the screen size set to match; null, with the reason in `error`, where
// no GLES context can be made (the GL tests then skip).
inline std::unique_ptr<engine::RenderWindow> OpenOffscreen(engine::Renderer& renderer, int w, int h,
                                                           std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::RenderWindow::Settings s;
    s.width = w;
    s.height = h;
    std::unique_ptr<engine::RenderWindow> window = engine::RenderWindow::Create(s, error);
    if (!window) return nullptr;
    engine::Screen::SetSize(w, h);
    renderer.SetBackend(window->CreateBackend());
    return window;
}

}  // namespace testing_support
