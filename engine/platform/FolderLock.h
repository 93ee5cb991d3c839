#pragma once

#include <memory>
#include <string>

namespace engine {

// An advisory lock on a data folder, so two games never share one: they would log every event
// twice and overwrite each other's saves. Held while the object lives (and by the kernel only
// while the process lives, so a crash never leaves it stuck).
class FolderLock {
public:
    enum class Result {
        Locked,     // this process now holds the folder
        Busy,       // another process holds it
        Unlockable  // the lock file cannot be made (a read-only folder): no lock, nothing to guard
    };

    // Tries to take the lock on `folder` (through its file "instance.lock") without waiting.
    // `why` says what went wrong for Busy and Unlockable.
    static std::unique_ptr<FolderLock> Acquire(const std::string& folder, Result& result, std::string& why);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static constexpr const char* FileName = "instance.lock";

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
