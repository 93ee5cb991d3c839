#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Concatenates any streamable values into one string: Str("room ", 3, " of ", 10).
template <class... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// The engine's log. Lines go to stderr (level at or above the console threshold), to an optional
// file sink, and to any added listeners (tests use a listener to capture what was logged).
// Safe to call from any thread; listeners run on the calling thread.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Logs a warning only the first time `key` is seen in this process (for per-frame paths).
    static void WarningOnce(std::string_view key, std::string_view message);

    // Opens (appending) a file that receives every line from now on; an empty path closes it.
    // Returns false, with a line on stderr, when the file cannot be opened.
    static bool SetFile(const std::string& path);
    static void SetConsoleLevel(LogLevel level);

    // Returns an id for RemoveListener. Listeners get each line as it was written, colour tags
    // included.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Lines may colour parts of themselves with rich-text tags, "<color=#RRGGBB>…</color>"
    // (#RRGGBBAA too). A terminal shows them as colours; the log file and LogCapture get the
    // text without them. Anything else that looks like a tag is left as it is.
    static std::string PlainText(std::string_view message);
    // The tags as 24-bit ANSI colour escapes (the colour is reset at each closing tag).
    static std::string TerminalText(std::string_view message);
};

// Captures every line logged while it lives, as plain text (colour tags removed); used by tests
// and the content validator.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    // Number of lines at warning level or above.
    int Problems() const;
    // True when some captured line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int id_;
};

}  // namespace engine
