/*
 * Bakes a TrueType file into the shared sprite atlas and turns text into positioned glyph quads.
 * Load packs the characters at three sizes into a temporary bitmap, copies it into the atlas and
 * keeps the metrics of each size in Data, which Layout and LineHeight only read. Layout works in
 * two passes: it splits the text into measured lines, then aligns them and emits the quads. The
 * order of kRanges fixes the glyph slots, so the packing in Load and the lookup in SlotOf must
 * walk the same table.
 */
#include "engine/render/Font.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "stb_rect_pack.h"
#include "stb_truetype.h"

namespace engine {

namespace {

// Must stay in ascending order: the searches in LineHeight and Layout stop at the first size that
// is not smaller than the wanted one.
constexpr std::array<float, 3> kBakeSizes = {16, 32, 64};

// The characters baked: enough for names in the Latin scripts of Europe and Turkey, Greek and
// the Cyrillic of Russian, Ukrainian, Belarusian, Serbian and Bulgarian. Everything else draws
// as '?'. At the three sizes they fill about 85% of the bake.
struct CharRange {
    uint32_t first, count;
};
// Some range must contain '?', because Layout uses its slot as the fallback without checking for
// -1.
constexpr std::array<CharRange, 6> kRanges = {{
    {0x20, 0xE0},   // ASCII and Latin-1
    {0x100, 0x80},  // Latin Extended-A
    {0x218, 0x4},   // Romanian's comma-below letters
    {0x386, 0x49},  // Greek
    {0x400, 0x60},  // Cyrillic
    {0x490, 0x2},   // Ukrainian's Ґ ґ
}};
// 224 + 128 + 4 + 73 + 96 + 2 = 527 slots at each size.
constexpr int kCount = [] {
    int n = 0;
    for (const CharRange& r : kRanges) n += static_cast<int>(r.count);
    return n;
}();
constexpr int kBakeDim = 1024;

// The glyph slot of a codepoint, or -1 when it is not baked.
int SlotOf(uint32_t cp) {
    // base counts the slots of the ranges already passed: U+0410 skips 224 + 128 + 4 + 73 = 429
    // and lands in slot 445.
    int base = 0;
    for (const CharRange& r : kRanges) {
        if (cp >= r.first && cp < r.first + r.count) return base + static_cast<int>(cp - r.first);
        base += static_cast<int>(r.count);
    }
    return -1;
}

// Decodes one UTF-8 sequence and moves i past it; i must be below s.size() on entry. A sequence
// cut short by the end of the text yields the bits read so far.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
    // The mask keeps the payload bits of the lead byte. For the bytes C3 A9, extra is 1, the mask
    // 0x1F leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra && i < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

}  // namespace

// file must live as long as info, since stb_truetype keeps a pointer to the bytes and does not
// copy them. area is the bake's rectangle in the atlas (x, y, width, height), which Layout adds to
// the glyph positions to get UVs.
struct Font::Data {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    std::array<std::array<stbtt_packedchar, kCount>, kBakeSizes.size()> chars{};
    std::array<float, kBakeSizes.size()> ascent{}, descent{}, gap{};
    glm::ivec4 area{0};
    std::shared_ptr<Texture> texture;
};

Font::Font() : data_(std::make_unique<Data>()) {}
Font::~Font() = default;

const std::shared_ptr<Texture>& Font::GetTexture() const {
    return data_->texture;
}

// Returns null when the file cannot be opened or parsed, or when the packer or the atlas cannot be
// set up. Glyphs that do not fit cost only a warning.
std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::shared_ptr<Font> font(new Font());
    Data& d = *font->data_;
    d.file.assign(std::istreambuf_iterator<char>(in), {});
    if (!stbtt_InitFont(&d.info, d.file.data(), stbtt_GetFontOffsetForIndex(d.file.data(), 0))) {
        Log::Error(Str("font ", path, ": not a TrueType font"));
        return nullptr;
    }
    std::vector<unsigned char> bitmap(static_cast<size_t>(kBakeDim) * kBakeDim, 0);
    stbtt_pack_context pack;
    // One pixel of padding keeps neighbouring glyphs from bleeding into each other when the
    // texture is sampled between texels.
    if (!stbtt_PackBegin(&pack, bitmap.data(), kBakeDim, kBakeDim, 0, 1, nullptr)) return nullptr;
    std::array<stbtt_pack_range, kBakeSizes.size() * kRanges.size()> ranges{};
    for (size_t i = 0; i < kBakeSizes.size(); ++i) {
        int base = 0;
        for (size_t k = 0; k < kRanges.size(); ++k) {
            stbtt_pack_range& r = ranges[i * kRanges.size() + k];
            r.font_size = kBakeSizes[i];
            r.first_unicode_codepoint_in_range = static_cast<int>(kRanges[k].first);
            r.num_chars = static_cast<int>(kRanges[k].count);
            // The ranges of one size lie end to end in its array, which gives the same slots that
            // SlotOf computes.
            r.chardata_for_range = d.chars[i].data() + base;
            base += r.num_chars;
        }
    }
    // One call for the 18 ranges lets the packer place the three sizes together in the one bitmap.
    int ok = stbtt_PackFontRanges(&pack, d.file.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (!ok) Log::Warning(Str("font ", path, ": some glyphs did not fit the bake"));
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&d.info, &asc, &desc, &gap);
    for (size_t i = 0; i < kBakeSizes.size(); ++i) {
        float scale = stbtt_ScaleForPixelHeight(&d.info, kBakeSizes[i]);
        // Font units become pixels here. descent is negative below the baseline, which is why
        // LineHeight subtracts it.
        d.ascent[i] = asc * scale;
        d.descent[i] = desc * scale;
        d.gap[i] = gap * scale;
    }
    SpriteAtlas& atlas = SpriteAtlas::Shared();
    d.area = atlas.Allocate(kBakeDim, kBakeDim, "font:" + path);
    // A zero width marks a failed allocation.
    if (d.area.z == 0) {
        Log::Error("the sprite atlas has no room for the font");
        return nullptr;
    }
    d.texture = atlas.GetTexture();
    auto& px = d.texture->Pixels();
    const int tw = d.texture->Width();
    // The bake's row 0 is its top; the atlas's row 0 is its bottom.
    for (int y = 0; y < kBakeDim; ++y) {
        // With area.y at 0, bake row 0 goes to atlas row 1023 and bake row 1023 to atlas row 0.
        int ay = d.area.y + (kBakeDim - 1 - y);
        for (int x = 0; x < kBakeDim; ++x) {
            uint8_t* o = &px[(static_cast<size_t>(ay) * tw + d.area.x + x) * 4];
            // White with the coverage in alpha, so that a quad's own colour decides the colour of
            // the text.
            o[0] = o[1] = o[2] = 255;
            o[3] = bitmap[static_cast<size_t>(y) * kBakeDim + x];
        }
    }
    d.texture->MarkChanged();
    return font;
}

// The first call does the search and later calls return its result, even a null one, so a missing
// font is reported once. The lock is held during the load, so other threads wait for the finished
// font.
std::shared_ptr<Font> Font::Default() {
    static std::mutex mutex;
    static std::shared_ptr<Font> font;
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (tried) return font;
    tried = true;
    std::vector<std::string> places;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("PARKOUR_FONT"); env && *env) places.push_back(env);
    places.push_back((std::filesystem::path(Resources::DefaultRoot()) / "Fonts/DejaVuSans.ttf").string());
    places.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    places.push_back("/usr/share/fonts/dejavu/DejaVuSans.ttf");
    places.push_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
    std::string tried_list;
    for (auto& p : places) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) {
            tried_list += (tried_list.empty() ? "" : ", ") + p;
            continue;
        }
        font = Load(p);
        if (font) return font;
    }
    Log::Error(Str("no usable font found (tried ", tried_list, "); texts will not be drawn"));
    return nullptr;
}

// Uses the smallest bake that is at least pixelSize, else the largest: 20 px scales the 32 bake by
// 0.625, and 100 px scales the 64 bake by 1.5625.
float Font::LineHeight(float pixelSize) const {
    size_t i = 0;
    while (i + 1 < kBakeSizes.size() && kBakeSizes[i] < pixelSize) ++i;
    float s = pixelSize / kBakeSizes[i];
    return (data_->ascent[i] - data_->descent[i] + data_->gap[i]) * s;
}

TextLayout Font::Layout(std::string_view text, float pixelSize, glm::vec4 rect, TextAlign align, bool wrap,
                        float lineSpacing) const {
    TextLayout out;
    // A size of zero or less gives no lines at all, while an empty text still counts as one line.
    if (pixelSize <= 0) return out;
    const Data& d = *data_;
    size_t bi = 0;
    while (bi + 1 < kBakeSizes.size() && kBakeSizes[bi] < pixelSize) ++bi;
    const float scale = pixelSize / kBakeSizes[bi];
    const auto& chars = d.chars[bi];
    const float lineHeight = LineHeight(pixelSize) * lineSpacing;
    const float ascent = d.ascent[bi] * scale;

    auto glyphOf = [&](uint32_t cp) -> const stbtt_packedchar* {
        int slot = SlotOf(cp);
        return &chars[static_cast<size_t>(slot >= 0 ? slot : SlotOf('?'))];
    };
    auto advance = [&](uint32_t cp) { return glyphOf(cp)->xadvance * scale; };

    // Break into lines of codepoints.
    std::vector<std::vector<uint32_t>> lines(1);
    // widths[i] is the running width of lines[i], so both vectors must grow together.
    std::vector<float> widths(1, 0);
    std::vector<uint32_t> word;
    float wordWidth = 0;
    // Moves the pending word to the current line, or to a new one if it would not fit. A word
    // wider than the rectangle is not split: at the start of a line it stays there and sticks out.
    auto flushWord = [&] {
        if (word.empty()) return;
        // The 0.01 absorbs rounding, so text placed in a rectangle of its own measured width does
        // not wrap.
        if (wrap && widths.back() > 0 && widths.back() + wordWidth > rect.z + 0.01f) {
            // Spaces left at the break would shift centred and right-aligned lines.
            while (!lines.back().empty() && lines.back().back() == ' ') {
                widths.back() -= advance(' ');
                lines.back().pop_back();
            }
            lines.emplace_back();
            widths.push_back(0);
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
        widths.back() += wordWidth;
        word.clear();
        wordWidth = 0;
    };
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            flushWord();
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        if (cp == ' ') {
            flushWord();
            // With wrap on, spaces at the start of a line after the first are dropped; the first
            // line keeps its indent.
            if (!(wrap && lines.back().empty() && lines.size() > 1)) {
                lines.back().push_back(' ');
                widths.back() += advance(' ');
            }
            continue;
        }
        word.push_back(cp);
        wordWidth += advance(cp);
    }
    // The last word has no space or line break after it to flush it.
    flushWord();

    out.lines = static_cast<int>(lines.size());
    float total = lineHeight * out.lines;
    // TextAlign counts row by row, three to a row: MiddleRight is 5, so h = 2 (right) and v = 1
    // (middle).
    int h = static_cast<int>(align) % 3, v = static_cast<int>(align) / 3;
    float top = rect.y + rect.w;
    // top is the upper edge of the text block. For a rectangle at y 0, 100 high, and 40 of text,
    // it is 100, 70 or 40 for upper, middle and lower.
    if (v == 1) top = rect.y + rect.w * 0.5f + total * 0.5f;
    if (v == 2) top = rect.y + total;
    const glm::vec2 texSize(d.texture->Width(), d.texture->Height());
    float maxWidth = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        float w = widths[li];
        maxWidth = std::max(maxWidth, w);
        float x = rect.x;
        if (h == 1) x = rect.x + (rect.z - w) * 0.5f;
        if (h == 2) x = rect.x + rect.z - w;
        float baseline = top - ascent - lineHeight * static_cast<float>(li);
        for (uint32_t cp : lines[li]) {
            const stbtt_packedchar* g = glyphOf(cp);
            // Glyphs without pixels, such as the space, only move the pen.
            if (g->x1 > g->x0) {
                GlyphQuad q;
                // The packer's offsets run down from the baseline: yoff -20 and yoff2 5 at scale 1
                // span from 5 below it to 20 above.
                q.min = {x + g->xoff * scale, baseline - g->yoff2 * scale};
                q.max = {x + g->xoff2 * scale, baseline - g->yoff * scale};
                // The bake's y runs down from the top; the atlas's runs up from the bottom.
                q.uvMin = glm::vec2(d.area.x + g->x0, d.area.y + (kBakeDim - g->y1)) / texSize;
                q.uvMax = glm::vec2(d.area.x + g->x1, d.area.y + (kBakeDim - g->y0)) / texSize;
                out.quads.push_back(q);
            }
            x += g->xadvance * scale;
        }
    }
    out.size = {maxWidth, total};
    return out;
}

}  // namespace engine
