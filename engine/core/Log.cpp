#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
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

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.consoleLevel) {
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                         message.data());
        }
        if (s.file.is_open()) {
            s.file << '[' << LevelName(level) << "] " << message << '\n';
            s.file.flush();
        }
        listeners.reserve(s.listeners.size());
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
    Warning(message);
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    // A FIFO with no reader would hold the open for ever: tried without blocking first.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            std::fprintf(stderr, "[error] cannot open log file %s (a FIFO nobody reads)\n", path.c_str());
            return false;
        }
        ::close(fd);
    }
    s.file.open(path, std::ios::app);
    if (!s.file) {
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
    std::erase_if(s.listeners, [id](auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture() {
    id_ = Log::AddListener([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(id_); }

int LogCapture::Problems() const {
    int n = 0;
    for (auto& line : lines_) n += line.level >= LogLevel::Warning;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& line : lines_) n += line.text.find(fragment) != std::string::npos;
    return n;
}

}  // namespace engine
