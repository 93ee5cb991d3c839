#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// An RGBA8 image in memory, uploaded to the GPU by the renderer when its version changes.
// Row 0 is the bottom row (as GL expects).
class Texture final : public Asset {
public:
    Texture() = default;
    Texture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // Call after changing Pixels() so the renderer uploads again.
    void MarkChanged() { ++version_; }
    uint32_t Version() const { return version_; }

    bool linearFilter = true;
    bool repeat = false;

    // Decodes a PNG (or any format stb_image reads); null, with one log line, on failure.
    static std::shared_ptr<Texture> Load(const std::string& file);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t version_ = 1;
};

}  // namespace engine
