/*
 * Draws a string as camera-facing quads, one per glyph, around a point in the world. AppendTo is
 * const yet refreshes the mutable glyph cache, so the layout work is repeated only when the text's
 * hash changes.
 */
#include "engine/render/TextLabel.h"

#include <functional>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/QuadList.h"
#include "engine/render/RenderFrame.h"

namespace engine {

void TextLabel::Fields(FieldVisitor& v) {
    QuadRenderer::Fields(v);
    v("text", text);
    v("color", color);
    v("height", height);
    v("offset", offset);
    v("hideWithin", hideWithin);
}

void TextLabel::AppendTo(QuadList& quads, const RenderFrame& frame) const {
    auto font = Font::Default();
    if (!font || text.empty()) return;
    // Lay out at 32 px and scale the pixels to metres.
    const float px = 32;
    const size_t key = std::hash<std::string_view>()(text);
    if (!hasGlyphs_ || key != laidOut_) {
        glyphs_ = font->Layout(text, px, {0, 0, 0, 0}, TextAlign::MiddleCenter, false).quads;
        laidOut_ = key;
        hasGlyphs_ = true;
    }
    // Metres per layout pixel: a 40 px line at height 0.35 gives 0.00875. It is applied after the
    // cache, so changing height needs no new layout.
    const float k = height / font->LineHeight(px);
    glm::vec3 center = GetTransform().Position() + offset;
    if (hideWithin > 0 && glm::distance(center, frame.cameraPosition) < hideWithin) return;
    glm::vec3 right = frame.CameraRight() * k, up = frame.CameraUp() * k;
    const Texture* tex = font->GetTexture().get();
    glm::vec4 c = ToVec4(color);
    for (const GlyphQuad& g : glyphs_) {
        glm::vec3 p[4] = {center + right * g.min.x + up * g.min.y, center + right * g.max.x + up * g.min.y,
                          center + right * g.max.x + up * g.max.y, center + right * g.min.x + up * g.max.y};
        // Same corner order as p, starting at min and going round through max; both must change
        // together.
        glm::vec2 uv[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
        quads.Quad(tex, p, uv, c);
    }
}

}  // namespace engine
