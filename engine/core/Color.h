#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Linear RGBA colour, each channel in [0, 1] (values outside are kept; HDR emission uses them).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // Parses "#RRGGBB" or "#RRGGBBAA" (the leading '#' is optional); nothing on bad input.
    static std::optional<Color> Parse(std::string_view text);
    // "RRGGBB" (upper-case hex, no '#'), each channel clamped and rounded.
    std::string ToHexRGB() const;
    // "RRGGBBAA".
    std::string ToHexRGBA() const;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
