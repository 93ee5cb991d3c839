/*
 * Sends each log line to stderr, an optional file and the added listeners, through one
 * process-wide state guarded by one mutex. Write is where all lines pass: it prints and stores
 * under the lock, then runs copies of the listeners after letting go of it. Colour tags are turned
 * into terminal escapes or removed by one shared scanner, Retag. LogCapture is itself such a
 * listener, from its construction to its destruction.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <mutex>
#include <set>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel consoleLevel = LogLevel::Info;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    std::set<std::string, std::less<>> onceKeys;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only for characters IsHex accepts. Setting bit 0x20 folds upper case into lower: 'F' (0x46)
// becomes 'f' (0x66), which gives 15.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

// Length of an opening tag at the start of `s` ("<color=#" + 6 or 8 hex digits + ">"), else 0.
size_t OpenTagLength(std::string_view s) {
    if (!s.starts_with(kOpen)) return 0;
    size_t digits = 0;
    while (kOpen.size() + digits < s.size() && IsHex(s[kOpen.size() + digits])) ++digits;
    size_t end = kOpen.size() + digits;
    // "<color=#FF8000>" has its '>' at index 14, so the length is 15. Seven digits or a missing
    // '>' give 0, and the text stays as it is.
    if ((digits != 6 && digits != 8) || end >= s.size() || s[end] != '>') return 0;
    return end + 1;
}

// Rewrites each tag of `message`: `open` gets the opening tag's text, `close` the closing one.
template <class Open, class Close>
std::string Retag(std::string_view message, Open open, Close close) {
    // Tags are handled one by one and never paired, so a lone closing tag is rewritten too. `open`
    // gets six digits only: the alpha of an eight-digit tag is dropped.
    std::string out;
    out.reserve(message.size() + 16);
    for (size_t i = 0; i < message.size();) {
        std::string_view rest = message.substr(i);
        if (size_t n = OpenTagLength(rest)) {
            open(out, rest.substr(kOpen.size(), 6));
            i += n;
        } else if (rest.starts_with(kClose)) {
            close(out);
            i += kClose.size();
        } else {
            out += message[i++];
        }
    }
    return out;
}

bool StderrIsTerminal() {
    static const bool terminal = isatty(fileno(stderr)) == 1;
    return terminal;
}

}  // namespace

std::string Log::PlainText(std::string_view message) {
    if (message.find('<') == std::string_view::npos) return std::string(message);
    return Retag(
        message, [](std::string&, std::string_view) {}, [](std::string&) {});
}

std::string Log::TerminalText(std::string_view message) {
    return Retag(
        message,
        [](std::string& out, std::string_view rgb) {
            int c[3];
            // Two digits make one channel: "FF8000" gives 255, 128 and 0.
            for (int k = 0; k < 3; ++k) c[k] = HexValue(rgb[2 * k]) * 16 + HexValue(rgb[2 * k + 1]);
            out += Str("\x1b[38;2;", c[0], ';', c[1], ';', c[2], 'm');
        },
        [](std::string& out) { out += "\x1b[0m"; });
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // The threshold holds for the console alone; the file and the listeners get every level.
        if (level >= s.consoleLevel) {
            std::string shown = StderrIsTerminal() ? TerminalText(message) : PlainText(message);
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), shown.c_str());
        }
        if (s.file.is_open()) {
            s.file << '[' << LevelName(level) << "] " << PlainText(message) << '\n';
            // Flushed line by line, so the last lines are not left in the stream's buffer if the
            // program crashes.
            s.file.flush();
        }
        listeners.reserve(s.listeners.size());
        // Copied so they can run without the lock: a listener that logs, or adds or removes a
        // listener, would otherwise deadlock on the mutex.
        for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
    }
    for (auto& fn : listeners) fn(level, message);
}

void Log::WarningOnce(std::string_view key, std::string_view message) {
    LogState& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.onceKeys.emplace(key).second) return;
    }
    // Called after the lock is released, because Write takes the same mutex.
    Warning(message);
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no file sink at all.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    // A FIFO with no reader would hold the open for ever: tried without blocking first.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        // Without a reader, a non-blocking open for writing fails at once instead of waiting.
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "[error] cannot open log file %s (a FIFO nobody reads)\n", path.c_str());
            return false;
        }
        ::close(fd);
    }
    s.file.open(path, std::ios::app);
    if (!s.file) {
        // Printed directly, since Write would wait for the mutex held here.
        std::fprintf(stderr, "[error] cannot open log file %s (%s)\n", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An unknown id removes nothing.
    std::erase_if(s.listeners, [id](auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    id_ = Log::AddListener([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, Log::PlainText(text)});
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

int LogCapture::Problems() const {
    int n = 0;
    for (auto& line : lines_) n += line.level >= LogLevel::Warning;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& line : lines_) n += line.text.find(fragment) != std::string::npos;
    return n;
}

}  // namespace engine
