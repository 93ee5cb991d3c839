#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

// A tiny filesystem of its own (a tmpfs mount) for tests of what happens when the disk is full or
// read-only. Mounting needs the right to (root with CAP_SYS_ADMIN); without it Ready() is false and
// Why() says why, so the test can skip with that message.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, size_t bytes) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            why_ = std::string("cannot mount a small tmpfs for this test (") + std::strerror(errno) +
                   "); run as root to include it";
        }
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Ready() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::string& Folder() const { return folder_; }

    // Takes every free byte (a file named "filler"); Free() gives them back.
    void Fill() {
        std::string path = folder_ + "/filler";
        FILE* f = std::fopen(path.c_str(), "ab");
        if (!f) return;
        static const char block[4096] = {};
        while (std::fwrite(block, 1, sizeof block, f) == sizeof block && std::fflush(f) == 0) {
        }
        std::fclose(f);
        // The last partial block, byte by byte.
        if ((f = std::fopen(path.c_str(), "ab"))) {
            std::setvbuf(f, nullptr, _IONBF, 0);
            while (std::fputc(0, f) != EOF) {
            }
            std::fclose(f);
        }
    }
    void Free() { std::filesystem::remove(folder_ + "/filler"); }

    // Remounts the filesystem read-only (or writable again).
    bool SetReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", flags, nullptr) == 0;
    }

private:
    std::string folder_;
    std::string why_;
    bool mounted_ = false;
};
