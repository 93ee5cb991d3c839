#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

// Where frames go: the GLES backend of a window, or nothing (headless, tests).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsNull() const = 0;
    // Draws the frame; fills the counts of what was really issued.
    virtual void Render(const RenderFrame& frame, RenderStats& stats) = 0;
    // Reads the last frame as RGBA rows, top row first; false when there is no picture.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace engine
