/*
 * Turns JSON text into a document within limits on size and nesting. The text is scanned once
 * before nlohmann parses it, which stops deep nesting early and locates numbers too large for a
 * double. Those are replaced by the largest finite double, and IsOutOfRange later recognises that
 * value, so the field reader can report one bad number instead of losing the whole document. On
 * failure the output is null and the error text says why.
 */
#include "engine/core/JsonInput.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace engine {
namespace {

bool NumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

struct Span {
    size_t at, length;
    bool negative;
};

// One pass over the text, outside and inside strings: refuses nesting past the limit before the
// parser builds anything, and finds the numbers a double cannot hold.
bool Scan(std::string_view text, int maxDepth, std::vector<Span>& overflows, std::string& error) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Skips the escaped character, so \" does not end the string and brackets after it
                // are not counted.
                if (text[i] == '\\') ++i;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                error = Str("nested deeper than ", maxDepth, " levels");
                return false;
            }
        } else if (c == ']' || c == '}') {
            // Balance is not checked here; a stray bracket is left to the parser.
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            bool exponent = false;
            while (end < text.size() && NumberChar(text[end])) {
                exponent = exponent || text[end] == 'e' || text[end] == 'E';
                ++end;
            }
            // Only an exponent or more than 300 digits can take a number past the double range.
            if (exponent || end - i > 300) {
                // strtod needs a terminated string, which a string_view does not promise.
                std::string token(text.substr(i, end - i));
                double value = std::strtod(token.c_str(), nullptr);
                if (std::isinf(value)) overflows.push_back({i, end - i, value < 0});
            }
            // The loop adds one again, so scanning resumes right after the number.
            i = end - 1;
        }
    }
    return true;
}

}  // namespace

bool IsOutOfRange(double value) {
    // Written as a negated "less than" so that NaN counts as out of range too, along with the
    // substituted maximum itself.
    return !(std::abs(value) < DBL_MAX);
}

namespace {

template <class Json>
bool Parse(std::string_view text, Json& out, std::string& error, const JsonLimits& limits) {
    out = nullptr;
    if (text.size() > limits.maxBytes) {
        error = Str("is ", SafeFile::Size(text.size()), ", more than the ", SafeFile::Size(limits.maxBytes),
                    " limit");
        return false;
    }
    std::vector<Span> overflows;
    if (!Scan(text, limits.maxDepth, overflows, error)) return false;
    // Declared outside the block because text may end up viewing it during the parse.
    std::string patched;
    if (!overflows.empty()) {
        patched.reserve(text.size());
        size_t from = 0;
        // The spans are in text order and do not overlap. For [1e999,2] the span is at 1 with
        // length 5: "[" is copied, the maximum added, then ",2]" follows.
        for (const Span& s : overflows) {
            patched.append(text.substr(from, s.at - from));
            patched.append(s.negative ? "-1.7976931348623157e308" : "1.7976931348623157e308");
            from = s.at + s.length;
        }
        patched.append(text.substr(from));
        text = patched;
    }
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Reset again so that a failed parse cannot hand out a partial value.
        out = nullptr;
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." reads better without the tag.
        if (size_t tag = what.find("] "); !what.empty() && what[0] == '[' && tag != std::string::npos) {
            what.erase(0, tag + 2);
        }
        error = "malformed JSON: " + what;
        return false;
    }
    return true;
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, const JsonLimits& limits) {
    return Parse(text, out, error, limits);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error,
               const JsonLimits& limits) {
    return Parse(text, out, error, limits);
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error,
                  const JsonLimits& limits) {
    out = nullptr;
    std::string text;
    // The byte limit also applies to the read, before any parsing.
    if (!SafeFile::Read(path, limits.maxBytes, text, error)) return false;
    return ParseJson(text, out, error, limits);
}

}  // namespace engine
