/*
 * Converts colours between float channels and hex text, and interpolates them. Parsing divides by
 * 255 and writing multiplies by it and rounds, so a parsed byte comes back unchanged, while
 * channels outside 0..1 are clamped when written.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rounds to the nearest byte: 0.5 becomes 127.5, then 128, written as "80".
int Byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHexRGB() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", Byte(r), Byte(g), Byte(b));
    return buf;
}

std::string Color::ToHexRGBA() const {
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Byte(r), Byte(g), Byte(b), Byte(a));
    return buf;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    // `t` is not clamped, so values outside 0..1 extrapolate past the two colours.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
