/*
 * Sorts paths by what stat reports and loads regular files into a string. Nothing is remembered
 * between calls, so Read makes its own checks instead of relying on an earlier KindOf or
 * NotRegular. It looks at the path, opens it, looks again at the open descriptor, then reads until
 * end of file. Failures come back as text that completes a sentence about the file.
 */
#include "engine/core/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

const char* Describe(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

SafeFile::Kind SafeFile::KindOf(const std::string& path) {
    struct stat st {};
    // ENOTDIR counts as missing too: with a regular file "a", the path "a/b" fails that way. Other
    // failures, such as denied access, give Other.
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Kind::Missing : Kind::Other;
    if (S_ISREG(st.st_mode)) return Kind::Regular;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    return Kind::Other;
}

std::string SafeFile::NotRegular(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Str("unreadable: ", std::strerror(errno));
    }
    if (S_ISREG(st.st_mode)) return {};
    return Describe(st.st_mode);
}

bool SafeFile::Read(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    // Looked at before opening: opening some devices already does something.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = errno == ENOENT ? "does not exist" : Str("cannot be read: ", std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = Str("is ", Describe(st.st_mode), ", not a regular file");
        return false;
    }
    // Non-blocking, so a FIFO swapped in after the look above cannot hold the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Str("cannot be read: ", std::strerror(errno));
        return false;
    }
    bool ok = false;
    // The path may point to something else since the first look, so the opened descriptor is
    // checked again. This also refreshes st, whose size is used below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error =
            Str("is ", Size(static_cast<size_t>(st.st_size)), ", more than the ", Size(maxBytes), " limit");
    } else {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        ok = true;
        while (true) {
            if (done == out.size()) {
                // The file may have grown since fstat: read on, within the limit.
                if (out.size() > maxBytes) {
                    error = Str("is more than the ", Size(maxBytes), " limit");
                    ok = false;
                    break;
                }
                out.resize(out.size() + 4096);
            }
            ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            // A signal interrupted the read before any data arrived; done is unchanged, so the
            // same read is repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = Str("cannot be read: ", std::strerror(errno));
                ok = false;
                break;
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        // Cuts off the unused part of the last growth step. After a failure the string is emptied,
        // so callers get no partial content.
        out.resize(ok ? done : 0);
    }
    ::close(fd);
    return ok;
}

std::string SafeFile::Size(size_t bytes) {
    // Shifting rounds down, and a unit starts at ten: 10239 stays "10239 bytes", 12900 becomes "12
    // KB".
    if (bytes >= (10u << 20)) return Str(bytes >> 20, " MB");
    if (bytes >= (10u << 10)) return Str(bytes >> 10, " KB");
    return Str(bytes, " bytes");
}

}  // namespace engine
