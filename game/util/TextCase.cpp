/*
 * Upper-cases UTF-8 one sequence at a time: ToUpperText decodes a code point, UpperOf maps it by
 * range, and Append encodes the result when it differs.
 */
#include "game/util/TextCase.h"

#include <cstdint>

namespace KeloExtension {

namespace {

uint32_t UpperOf(uint32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, which sits among the small letters but has no capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    // The capital of ÿ lies outside Latin-1, so the fixed offset does not reach it.
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return 'I';  // dotless i
        if (c == 0x17F) return 'S';  // long s
        // Pairs (upper, lower): from 0x100 on even/odd, in 0x139..0x148 and 0x179..0x17E odd/even.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x138 || c == 0x149) return c;  // kra, n preceded by apostrophe: no capital
        // For example 0x101 is odd and gives 0x100, while 0x13A, in an odd/even range, is even and
        // gives 0x139.
        const bool lower = oddUpper ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? c - 1 : c;
    }
    if (c == 0x219 || c == 0x21B) return c - 1;  // ș ț
    // Final sigma needs its own case because 0x3C2 - 0x20 is 0x3A2, an unassigned code point.
    if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? 0x3A3 : c - 0x20;  // α..ω, ϊ ϋ, final ς
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ
    if (c == 0x491) return 0x490;                   // ґ
    return c;
}

// Writes at most three bytes, which is enough because ToUpperText decodes nothing above 0xFFFF.
void Append(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string ToUpperText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Two- and three-byte sequences cover every letter we change; anything else is copied.
        size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0;
        // The length test comes first, so a sequence cut off at the end never reads past the text.
        bool valid = n > 0 && i + n <= text.size();
        for (size_t k = 1; valid && k < n; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            // Copies a single byte and retries from the next one, so a valid character after a
            // broken byte is still converted.
            out += text[i++];
            continue;
        }
        uint32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : (b & 0x0F);
        // Each continuation byte adds six bits: C3 A9 gives 3, then 0xE9 (é), which maps to 0xC9.
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const uint32_t upper = UpperOf(c);
        // Tested before the unchanged case, since UpperOf returns ß as it is.
        if (c == 0xDF) {
            out += "SS";
        } else if (upper == c) {
            out.append(text.substr(i, n));
        } else {
            Append(out, upper);
        }
        i += n;
    }
    return out;
}

}  // namespace KeloExtension
