/*
 * Packs rectangles left to right on shelves. The constructor takes the first area for the white
 * block; the keyed Allocate hands back a known area or falls through to the plain one, and the
 * caller writes the pixels itself.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr int kAtlasSize = 2048;
constexpr int kGap = 2;
}  // namespace

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() : texture_(std::make_shared<Texture>(kAtlasSize, kAtlasSize)) {
    glm::ivec4 w = Allocate(4, 4);
    auto& px = texture_->Pixels();
    for (int y = w.y; y < w.y + 4; ++y) {
        for (int x = w.x; x < w.x + 4; ++x)
            std::fill_n(&px[(static_cast<size_t>(y) * kAtlasSize + x) * 4], 4, 255);
    }
    // Sample the centre so bilinear filtering never reaches the neighbours.
    white_ = {w.x + 1.5f, w.y + 1.5f, 1, 1};
    texture_->MarkChanged();
}

glm::ivec4 SpriteAtlas::Allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > kAtlasSize || h > kAtlasSize) return {0, 0, 0, 0};
    if (shelfX_ + w > kAtlasSize) {
        // The next shelf starts below the tallest area of this one: from y = 0 with height 64, at
        // 66.
        shelfY_ += shelfHeight_ + kGap;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kAtlasSize) return {0, 0, 0, 0};
    glm::ivec4 r{shelfX_, shelfY_, w, h};
    shelfX_ += w + kGap;
    shelfHeight_ = std::max(shelfHeight_, h);
    return r;
}

glm::ivec4 SpriteAtlas::Allocate(int w, int h, const std::string& key) {
    auto it = keyed_.find(key);
    // A known key with another size gets a new area that replaces its entry, while the old area
    // stays reserved.
    if (it != keyed_.end() && it->second.z == w && it->second.w == h) return it->second;
    glm::ivec4 r = Allocate(w, h);
    if (r.z > 0) keyed_[key] = r;
    return r;
}

}  // namespace engine
