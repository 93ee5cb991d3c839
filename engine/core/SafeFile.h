#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reading files that come from outside the code (assets, settings, saved data, input scripts)
// without ever blocking or running out of memory: only regular files are read (a folder, a FIFO
// or a device is refused before anything is read from it), and only up to a size limit.
class SafeFile {
public:
    // What is at `path` (symbolic links followed).
    enum class Kind { Missing, Regular, Folder, Other };
    static Kind KindOf(const std::string& path);
    // "" when `path` is a regular file or absent; otherwise what it is ("a folder", "a FIFO",
    // "a device", "a socket", "unreadable: <reason>"), for a log line that refuses it.
    static std::string NotRegular(const std::string& path);

    // Reads the whole file into `out`. False, with `error` set to the reason ("does not exist",
    // "is a FIFO, not a regular file", "is 210 MB, more than the 16 MB limit", ...), otherwise.
    static bool Read(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

    // "12 KB", "3 MB": sizes in messages.
    static std::string Size(size_t bytes);
};

}  // namespace engine
