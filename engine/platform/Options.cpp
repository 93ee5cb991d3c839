/*
 * Turns the argument list into the fields of Options in one left-to-right pass. Each argument is
 * matched against the known flags; a flag with a value also consumes the argument after it, and a
 * word without a leading dash joins the subcommand. Numbers go through two strict helpers that
 * must use up the whole text. The first bad argument ends the pass with a message, and fields set
 * by earlier arguments keep their new values.
 */
#include "engine/platform/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// from_chars skips no blanks and takes no plus sign, and the `ptr == end` test refuses trailing
// text: "12" passes, while "12x", " 12", "+12" and "" fail. A number too big for T fails through
// `ec`, and "-1" fails for an unsigned T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// stod throws on text that is no number or is out of range, and that becomes false here. It also
// accepts "nan" and "inf", so isfinite is needed: a NaN would slip through the caller's range
// test, as both comparisons are false for it.
bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

std::optional<std::string> Options::Parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the flag's value, whatever it looks like, and moves `i` past
        // it so that the loop does not read it again. Returns false when the flag came last.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--shuffle-start-order") {
            shuffleStartOrder = true;
        } else if (a == "--data-dir" || a == "--assets" || a == "--log" || a == "--report" ||
                   a == "--input-script" || a == "--screenshot") {
            if (!value(v) || v.empty()) return a + " needs a path";
            if (a == "--data-dir") dataDir = v;
            if (a == "--assets") assetsDir = v;
            if (a == "--log") logFile = v;
            if (a == "--report") reportFile = v;
            if (a == "--input-script") inputScript = v;
            if (a == "--screenshot") screenshotFile = v;
        } else if (a == "--frames") {
            int64_t n = 0;
            // The order of the tests matters: `n` is compared only once it has been parsed.
            if (!value(v) || !ParseNumber(v, n) || n < 0 || n > MaxFrames) {
                return "--frames needs a whole number from 0 to " + std::to_string(MaxFrames);
            }
            frames = n;
        } else if (a == "--seconds" || a == "--screenshot-at") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s < 0 || s > MaxSeconds) {
                return a + " needs a number of seconds from 0 to " +
                       std::to_string(static_cast<int64_t>(MaxSeconds));
            }
            if (a == "--seconds") {
                seconds = s;
            } else {
                screenshotAt = s;
            }
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v) || !ParseNumber(v, n)) return "--seed needs a whole number";
            seed = n;
        } else if (a == "--config") {
            if (!value(v)) return "--config needs KEY=VALUE";
            // Splits at the first '=', so the value may hold more of them: "a=b=c" gives key "a"
            // and value "b=c". "a=" gives an empty value, but "=b" is refused for its empty key.
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) return "--config needs KEY=VALUE";
            config.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--window") {
            if (!value(v)) return "--window needs WIDTHxHEIGHT";
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                return "--window needs WIDTHxHEIGHT, e.g. 1280x720";
            }
            windowWidth = w;
            windowHeight = h;
        } else if (a == "--safe-area") {
            const char* usage = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels, e.g. 88,0,88,40";
            if (!value(v)) return usage;
            int insets[4];
            size_t from = 0;
            for (int k = 0; k < 4; ++k) {
                // The first three numbers end at a comma and the last at the end of the text.
                // "88,0,88,40" is cut at 2, 4, 7 and 10. With too few numbers the comma is not
                // found; with too many, the last piece is something like "40,5", which does not
                // parse.
                size_t comma = k < 3 ? v.find(',', from) : v.size();
                if (comma == std::string::npos || !ParseNumber(v.substr(from, comma - from), insets[k]) ||
                    insets[k] < 0 || insets[k] > 16384)
                    return usage;
                from = comma + 1;
            }
            // Copied only after all four numbers passed, so a refused value leaves safeArea as it
            // was.
            std::copy(insets, insets + 4, safeArea);
        } else if (!a.empty() && a[0] == '-') {
            return "unknown flag " + a;
        } else {
            command.push_back(a);
        }
    }
    return std::nullopt;
}

std::string Options::Usage() {
    // The limits and the default window size are typed into this text; keep them in step with
    // MaxFrames, MaxSeconds, windowWidth and windowHeight.
    return R"(usage: parkour [flags]
       parkour prefs dump [--data-dir DIR]
       parkour analytics dump [--data-dir DIR]

  --help                  show this text
  --version               print the version
  --headless              no window, GL or audio; a simulated clock runs as fast as it can
  --data-dir DIR          saved data folder (default: $XDG_DATA_HOME/parkour)
  --assets DIR            asset root (default: beside the program, else the source tree)
  --frames N              stop after N frames (at most 100000000)
  --seconds S             stop after S seconds (simulated seconds when headless; at most 1000000)
  --seed N                seed for every random choice
  --log FILE              append the log to FILE
  --config KEY=VALUE      a setting (repeatable); settings.json in the data folder is read too
  --shuffle-start-order   run Start calls in a seeded random order
  --report FILE           write a frame-time report (JSON) at exit
  --input-script FILE     timed touches, keys and joystick vectors (JSON)
  --screenshot FILE       write a PNG of the screen, then exit
  --screenshot-at S       when to take it, in seconds of game time (default 0)
  --window WxH            window size (default 1280x720)
  --fullscreen            start fullscreen (F11 toggles)
  --safe-area L,T,R,B     screen insets in pixels kept clear of buttons and text, as a
                          phone's notch or rounded corners would (default none)
)";
}

}  // namespace engine
