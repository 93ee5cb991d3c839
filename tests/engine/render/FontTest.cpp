// The game's font draws the letters of the names the bots race under: every script the bake
// covers gives real glyphs, and a character it does not cover falls back to '?'.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"

namespace {

using engine::Font;

// The atlas rectangle of a lone character's glyph.
glm::vec4 GlyphUv(const Font& font, const std::string& character) {
    engine::TextLayout layout = font.Layout(character, 32, {0, 0, 200, 50}, engine::TextAlign::MiddleLeft, false);
    if (layout.quads.size() != 1) return glm::vec4(-1);
    return {layout.quads[0].uvMin, layout.quads[0].uvMax};
}

TEST(Font, BakesTheScriptsOfTheBotNames) {
    auto font = Font::Default();
    if (!font) GTEST_SKIP() << "no font installed";
    const glm::vec4 question = GlyphUv(*font, "?");
    ASSERT_NE(question, glm::vec4(-1));
    // Latin-1, Latin Extended-A (Polish, Czech, Turkish, Hungarian), Romanian, Greek, Cyrillic.
    for (const char* c : {"é", "ß", "Ł", "ř", "ş", "ğ", "ı", "ő", "ș", "ț", "Ω", "λ", "ά", "Ж", "ы", "ї", "Ґ", "ђ"}) {
        SCOPED_TRACE(c);
        const glm::vec4 uv = GlyphUv(*font, c);
        EXPECT_NE(uv, glm::vec4(-1));
        EXPECT_NE(uv, question);
    }
    // Outside the bake: Hangul, a CJK ideograph.
    for (const char* c : {"한", "中"}) EXPECT_EQ(GlyphUv(*font, c), question) << c;
}

}  // namespace
