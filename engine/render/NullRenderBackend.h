#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing; counts the calls a GPU backend would issue, so batching is testable headless.
class NullRenderBackend final : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    void Render(const RenderFrame& frame, RenderStats& stats) override;
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

}  // namespace engine
