#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace engine {

// What the game's SQLite files (the preferences store, the analytics outbox) share: telling a
// damaged file from one that is only out of reach, checking it, opening it read-only, and moving
// a damaged one aside. Only a file that fails its check is ever moved; a full disk, a read-only
// folder or a busy file leaves it exactly as it is.
class StoreFile {
public:
    enum class Failure {
        None,
        Damaged,     // fails SQLite's check or cannot be read as a database: salvage, then set aside
        Foreign,     // a sound database that is not ours (or a format we do not know): set aside
        Unavailable  // full disk, read-only, busy, I/O error, out of memory: leave it alone
    };
    struct Attempt {
        Failure failure = Failure::None;
        std::string reason;
        explicit operator bool() const { return failure == Failure::None; }
    };

    struct Close {
        void operator()(sqlite3* db) const;
    };
    using Handle = std::unique_ptr<sqlite3, Close>;

    // The failure a SQLite result code stands for, with the connection's message when there is one.
    static Attempt FromCode(int rc, sqlite3* db);
    // SQLite's quick (or full) integrity check.
    static Attempt CheckIntegrity(sqlite3* db, bool full);
    // Opens an existing file without writing to it: as immutable when no log lies beside it (so
    // nothing is created beside it either), otherwise read-only through the log, falling back to
    // immutable where even that needs a write (no shared-memory file on a read-only disk).
    static Handle OpenReadOnly(const std::string& path, Attempt& attempt);

    // Whether anything (a file, a link, a folder) is at `path`.
    static bool Exists(const std::string& path);
    // "<path>.corrupt-YYYYMMDD-HHMMSS" in local time, with "-2", "-3"... when that name is taken.
    static std::string AsideName(const std::string& path);
    // Moves the file and any journal beside it to `aside`; returns what failed, or "".
    static std::string MoveAside(const std::string& path, const std::string& aside);
};

}  // namespace engine
