#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws frames with OpenGL ES 3.0 into an off-screen framebuffer at the frame's size, then
// copies it to the window (so screenshots, resizes and colour behave the same everywhere).
// Needs a current GLES 3.0 context for its whole life.
class GlesBackend final : public RenderBackend {
public:
    GlesBackend();
    ~GlesBackend() override;

    bool IsNull() const override { return false; }
    void Render(const RenderFrame& frame, RenderStats& stats) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

    // False (with the reason) when the current context is not GLES 3.0 or better.
    static bool ContextIsUsable(std::string& error);
    // "OpenGL ES 3.2 Mesa ..., llvmpipe"
    static std::string Describe();

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
};

}  // namespace engine
