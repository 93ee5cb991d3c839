/*
 * Turns a lock file inside a data folder into an exclusive flock that lasts as long as an object.
 * Acquire opens the file, checks what it opened and then locks it, closing the descriptor when a
 * later step fails; the destructor releases the lock by closing it.
 */
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::string& folder, Result& result, std::string& why) {
    std::string path = (std::filesystem::path(folder) / FileName).string();
    // Non-blocking and never following a link, so a FIFO or a planted link cannot hold or redirect it.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY, 0600);
    // An existing lock file without write permission can still be locked, since flock works on a
    // read-only descriptor.
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    }
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
        // Set after close, which may change errno; the message below is chosen by this value.
        errno = EINVAL;
    }
    if (fd < 0) {
        result = Result::Unlockable;
        why = errno == EINVAL ? path + " is not a regular file" : path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        result = error == EWOULDBLOCK ? Result::Busy : Result::Unlockable;
        why = error == EWOULDBLOCK ? "another game is running on this data folder" : std::strerror(error);
        return nullptr;
    }
    result = Result::Locked;
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    ::close(fd_);
}

}  // namespace engine
