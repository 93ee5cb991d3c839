/*
 * Turns a string into textured quads by passing its settings to the default font's layout, both
 * for drawing and for measuring.
 */
#include "engine/ui/Text.h"

#include "engine/core/Fields.h"
#include "engine/render/Texture.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("wrap", wrap);
    v("lineSpacing", lineSpacing);
}

void Text::Populate(UiGeometry& out, glm::vec4 rect) const {
    auto font = Font::Default();
    // Leaves the geometry empty, which UiSystem::Draw skips.
    if (!font || text.empty()) return;
    out.texture = font->GetTexture().get();
    glm::vec4 c(color.r, color.g, color.b, color.a);
    TextLayout layout = font->Layout(text, fontSize, rect, alignment, wrap, lineSpacing);
    // The colour goes into the vertices; a control's tint and group alpha are multiplied in later
    // by Draw.
    for (const GlyphQuad& g : layout.quads) out.Quad(g.min, g.max, g.uvMin, g.uvMax, c);
}

glm::vec2 Text::PreferredSize(float width) const {
    auto font = Font::Default();
    if (!font) return glm::vec2(0);
    // The height of 0 is a placeholder, as just the measured size is used.
    return font->Layout(text, fontSize, {0, 0, width, 0}, alignment, wrap, lineSpacing).size;
}

}  // namespace engine
