/*
 * Both writers append to the caller's string and leave what it already holds alone. Text is walked
 * byte by byte: ASCII is copied or escaped, and anything higher goes through a UTF-8 check that
 * decides between copying a whole sequence and substituting one byte.
 */
#include "engine/prefs/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF are not valid).
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    // Bytes are compared as unsigned; with a signed char, values from 0x80 up would be negative.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length;
    uint32_t code;
    if (lead < 0x80) return 1;
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms, so
    // two-byte sequences need no overlong check later.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // The text ends in the middle of the sequence.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    // E0 80 80 decodes to 0 and is caught here as overlong; F4 90 80 80 gives 0x110000 and fails
    // the upper limit below.
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) return 0;
    return length;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                // These bytes are U+FFFD in UTF-8. Skipping just one input byte lets a valid
                // character right after the bad one survive; a cut-off E2 82 yields two
                // replacements.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void AppendJsonFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "\"nan\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    char text[32];
    // The buffer cannot run out: the shortest form of a float, sign and exponent included, is well
    // under 32 characters. No terminator is written, hence the length taken from result.ptr.
    std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    std::string_view written(text, static_cast<size_t>(result.ptr - text));
    out += written;
    // Keep integral values recognisable as floats to a reader that guesses the type from the text.
    if (written.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace engine
