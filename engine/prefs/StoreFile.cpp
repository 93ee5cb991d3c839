#include "engine/prefs/StoreFile.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

StoreFile::Attempt Fail(StoreFile::Failure failure, std::string reason) {
    return {failure, std::move(reason)};
}

}  // namespace

void StoreFile::Close::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

StoreFile::Attempt StoreFile::FromCode(int rc, sqlite3* db) {
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // A file shorter than its own header says was cut off: damage, not a disk problem.
    if (rc == SQLITE_IOERR_SHORT_READ) return Fail(Failure::Damaged, message);
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return Fail(Failure::Damaged, message);
        default:
            // SQLITE_IOERR, SQLITE_FULL, SQLITE_CANTOPEN, SQLITE_READONLY, SQLITE_PERM, SQLITE_BUSY,
            // SQLITE_NOMEM...: the file may be perfectly sound; nothing may be done to it.
            return Fail(Failure::Unavailable, message);
    }
}

StoreFile::Attempt StoreFile::CheckIntegrity(sqlite3* db, bool full) {
    sqlite3_stmt* raw = nullptr;
    int rc =
        sqlite3_prepare_v2(db, full ? "PRAGMA integrity_check" : "PRAGMA quick_check", -1, &raw, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    if (rc != SQLITE_OK) return FromCode(rc, db);
    std::vector<std::string> problems;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string line = text ? text : "";
        if (line != "ok") problems.push_back(std::move(line));
    }
    if (rc != SQLITE_DONE) return FromCode(rc, db);
    if (problems.empty()) return {};
    std::string reason = "integrity check: " + problems.front();
    if (problems.size() > 1) reason += Str(" and ", problems.size() - 1, " more problems");
    return Fail(Failure::Damaged, reason);
}

StoreFile::Handle StoreFile::OpenReadOnly(const std::string& path, Attempt& attempt) {
    // With no log beside the file, all of it is in the file: read as immutable, which leaves no
    // shared-memory or log file behind. With one, read through it (and as immutable only if that
    // is impossible).
    bool logBeside = Exists(path + "-wal") || Exists(path + "-journal");
    for (bool immutable : {!logBeside, logBeside}) {
        sqlite3* raw = nullptr;
        std::string name = path;
        int flags = SQLITE_OPEN_READONLY;
        if (immutable) {
            // As a URI, so '?' and '#' in the path must be escaped.
            name = "file:";
            for (char c : path) {
                if (c == '?' || c == '#' || c == '%') {
                    char escaped[4];
                    std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
                    name += escaped;
                } else {
                    name += c;
                }
            }
            name += "?immutable=1";
            flags |= SQLITE_OPEN_URI;
        }
        int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        Handle db(raw);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(raw, 1);
            sqlite3_busy_timeout(raw, 2000);
            // Opening is lazy: the first read shows whether the file can be read this way.
            rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) {
                attempt = {};
                return db;
            }
        }
        attempt = FromCode(rc, raw);
        if (attempt.failure == Failure::Damaged) return nullptr;
    }
    return nullptr;
}

bool StoreFile::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string StoreFile::AsideName(const std::string& path) {
    DateTime now = DateTime::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    for (int n = 2; Exists(name) || Exists(name + "-wal") || Exists(name + "-journal"); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// Closing the damaged file has usually folded its log in or removed it already; one left behind
// would be replayed into the fresh file, so it goes along.
std::string StoreFile::MoveAside(const std::string& path, const std::string& aside) {
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return ec.message();
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) fs::remove(path + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    return {};
}

}  // namespace engine
