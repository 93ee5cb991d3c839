#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Texture;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One glyph to draw: a rectangle in the layout's space (y up) and its atlas UVs.
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0};  // extent of the laid-out lines
    int lines = 0;
};

// A TrueType font baked at start-up at a few pixel sizes (16, 32, 64; printable ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic) into the shared sprite atlas, so every text draws from
// the same texture as the UI sprites. Larger or in-between sizes scale the nearest bigger bake. Works headless.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The game's font (DejaVu Sans): $PARKOUR_FONT, else <assets>/Fonts/DejaVuSans.ttf, else the
    // system's copy. Null, with one error line naming the places tried, when none is found.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> Load(const std::string& file);

    // Lays out UTF-8 text in `rect` (x, y = bottom-left, w, h) at `pixelSize`. With `wrap`,
    // lines break at spaces to fit the width ('\n' always breaks).
    TextLayout Layout(std::string_view text, float pixelSize, glm::vec4 rect, TextAlign align, bool wrap,
                      float lineSpacing = 1) const;
    float LineHeight(float pixelSize) const;
    const std::shared_ptr<Texture>& GetTexture() const;

private:
    struct Data;
    Font();
    std::unique_ptr<Data> data_;
};

}  // namespace engine

ENGINE_ENUM(engine::TextAlign, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
            {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});
