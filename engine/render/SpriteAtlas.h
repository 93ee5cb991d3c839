#pragma once

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Texture;

// The process-wide texture that holds procedural sprites and the font glyphs, so screen UI
// and text draw from one texture (and batch together). Shelf-packed, 2048x2048, never freed.
class SpriteAtlas {
public:
    static SpriteAtlas& Shared();

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // Reserves a w x h pixel area (with a 2 px gap); returns x, y, w, h, or w = 0 when full.
    glm::ivec4 Allocate(int w, int h);
    // The same, kept under `key`: asking again with the same key and size gives the same area
    // (a sprite or a font loaded again, by another run of the game in the same process, draws
    // the same pixels into it instead of filling the atlas up).
    glm::ivec4 Allocate(int w, int h, const std::string& key);
    // The rectangle of a white pixel block (for untextured quads).
    glm::vec4 WhiteRect() const { return white_; }

private:
    SpriteAtlas();
    std::shared_ptr<Texture> texture_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    glm::vec4 white_{0};
    std::map<std::string, glm::ivec4> keyed_;
};

}  // namespace engine
