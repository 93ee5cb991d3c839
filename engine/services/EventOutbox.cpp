/*
 * Queues events in SQLite between logging and delivery, as rows that move from a pending table to
 * a delivered one. Open attaches the file, sets an unusable one aside or turns to a database in
 * memory, then loads the highest sequence number and the pending count into Impl. Append adds a
 * pending row; a caller reads rows with Pending, hands them on and gives their numbers to
 * MarkDelivered, which moves them in one transaction. The cached number and count change only
 * after SQLite reports success, so they stay in step with the tables.
 */
#include "engine/services/EventOutbox.h"

#include <sqlite3.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/prefs/StoreFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int KeepDelivered = 10000;

// Pending and delivered events live in two tables so an append touches one small B-tree
// (no secondary index): each append is one cheap commit during a frame.
constexpr const char* SchemaSql =
    "CREATE TABLE IF NOT EXISTS pending("
    " seq INTEGER PRIMARY KEY, id TEXT NOT NULL, stream TEXT NOT NULL, name TEXT NOT NULL,"
    " body TEXT NOT NULL, time REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS delivered("
    " seq INTEGER PRIMARY KEY, id TEXT NOT NULL, stream TEXT NOT NULL, name TEXT NOT NULL,"
    " body TEXT NOT NULL, time REAL NOT NULL);";

// Owns a prepared statement for one scope. A failed prepare leaves it null, which the bool
// conversion tells; copying is off because two owners would finalize the same statement. It must
// go out of scope before its connection is closed.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string Text(sqlite3_stmt* s, int column) {
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its length. Using the count keeps any zero bytes inside the text, and an SQL NULL becomes an
    // empty string.
    const unsigned char* p = sqlite3_column_text(s, column);
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(s, column)) : std::string();
}

// Reads columns by position, so every query that feeds it must select seq, id, stream, name, body,
// time and then a 0 or 1 for delivered.
OutboxEvent Row(sqlite3_stmt* s) {
    OutboxEvent e;
    e.seq = sqlite3_column_int64(s, 0);
    e.id = Text(s, 1);
    e.stream = Text(s, 2);
    e.name = Text(s, 3);
    e.body = Text(s, 4);
    e.time = sqlite3_column_double(s, 5);
    e.delivered = sqlite3_column_int(s, 6) != 0;
    return e;
}

using Failure = StoreFile::Failure;
using Attempt = StoreFile::Attempt;

// Accepts our two tables, or a database with nothing in it yet.
Attempt CheckSchema(sqlite3* db) {
    Statement s(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (!s) return StoreFile::FromCode(sqlite3_errcode(db), db);
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) names.push_back(Text(s.get(), 0));
    if (rc != SQLITE_DONE) return StoreFile::FromCode(rc, db);
    // No tables means a new file; Attach creates them after this check passes.
    if (names.empty()) return {};
    for (const char* table : {"pending", "delivered"}) {
        if (std::find(names.begin(), names.end(), table) == names.end()) {
            return {Failure::Foreign, "not an analytics outbox"};
        }
    }
    // Preparing a query makes SQLite resolve its column names, so a table that lacks one of them
    // fails here without a row being read.
    for (const char* sql : {"SELECT seq, id, stream, name, body, time FROM pending LIMIT 0",
                            "SELECT seq, id, stream, name, body, time FROM delivered LIMIT 0"}) {
        if (!Statement(db, sql)) return {Failure::Foreign, Str("wrong outbox tables: ", sqlite3_errmsg(db))};
    }
    return {};
}

// The events of a damaged file that still read, each table walked forwards until its first
// damaged page and then backwards to it. `delivered` is set per event.
std::vector<OutboxEvent> Salvage(sqlite3* db) {
    // Keyed by table and seq, so a row met from both ends is kept once. If rows 40 to 50 of 100
    // cannot be read, the forward walk gives 1 to 39 and the backward one 100 down to 51. The
    // result lists pending rows first, each table in seq order.
    std::map<std::pair<bool, int64_t>, OutboxEvent> found;
    for (bool delivered : {false, true}) {
        for (const char* order : {"", " DESC"}) {
            std::string sql = Str("SELECT seq, id, stream, name, body, time, ", delivered ? 1 : 0, " FROM ",
                                  delivered ? "delivered" : "pending", " ORDER BY seq", order);
            Statement s(db, sql.c_str());
            if (!s) break;
            int rc;
            while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
                OutboxEvent e = Row(s.get());
                found.emplace(std::pair{delivered, e.seq}, std::move(e));
            }
            if (rc == SQLITE_DONE) break;  // the whole table read: no need to come from the end
        }
    }
    std::vector<OutboxEvent> events;
    for (auto& [key, e] : found) events.push_back(std::move(e));
    return events;
}

}  // namespace

// Holds the connection, its reusable statements and the counters that mirror the tables. The
// statements belong to this connection and are prepared by the first call that needs them.
struct EventOutbox::Impl {
    sqlite3* db = nullptr;
    // Kept prepared: appends and deliveries happen during frames.
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* pending = nullptr;
    sqlite3_stmt* move = nullptr;
    sqlite3_stmt* drop = nullptr;
    sqlite3_stmt* trim = nullptr;
    int64_t nextSeq = 1;   // above every stored seq, so logging order is kept
    int pendingCount = 0;  // kept in memory, so asking costs no query
    bool persistent = false;
    bool appendFailing = false;  // so a full disk is reported once, not once per event

    // Opens `path` for appending and checks it; on failure `db` is left closed.
    Attempt Attach(const std::string& path) {
        // The handle stays local until every step has passed, so a failed attempt leaves db null
        // and Open can try again or use memory instead.
        sqlite3* handle = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Attempt result;
        if (rc != SQLITE_OK) {
            result = StoreFile::FromCode(rc, handle);
        } else {
            sqlite3_extended_result_codes(handle, 1);
            // Waits up to 2000 ms for a lock held by another connection before giving up with a
            // busy error.
            sqlite3_busy_timeout(handle, 2000);
            // SQLite may open a write-protected file read-only and still report success, so this
            // has to be asked separately.
            if (sqlite3_db_readonly(handle, "main") == 1) {
                result = {Failure::Unavailable, "the file is read-only"};
            } else if (result = StoreFile::CheckIntegrity(handle, false); result) {
                result = CheckSchema(handle);
            }
            // WAL with NORMAL sync: a committed append survives the process being killed.
            if (result) {
                // The journal mode and tables are set only after both checks pass, so a foreign
                // file does not get our tables. Creating them only if absent keeps the rows of an
                // existing outbox.
                char* error = nullptr;
                rc = sqlite3_exec(handle, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                                  nullptr, nullptr);
                if (rc == SQLITE_OK) rc = sqlite3_exec(handle, SchemaSql, nullptr, nullptr, &error);
                sqlite3_free(error);
                if (rc != SQLITE_OK) result = StoreFile::FromCode(rc, handle);
            }
        }
        if (!result) {
            // SQLite usually hands back a handle even when opening fails, and it must still be
            // closed.
            sqlite3_close(handle);
            return result;
        }
        db = handle;
        return {};
    }
    ~Impl() {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // some. Finalizing a null one does nothing, so slots never used are fine.
        for (sqlite3_stmt* st : {insert, pending, move, drop, trim}) sqlite3_finalize(st);
        if (db) sqlite3_close(db);
    }
    void CountPending() {
        Statement s(db, "SELECT COUNT(*) FROM pending");
        if (s && sqlite3_step(s.get()) == SQLITE_ROW) pendingCount = sqlite3_column_int(s.get(), 0);
    }
    // The statement in `slot`, prepared on first use; null if it cannot be.
    sqlite3_stmt* Prepared(sqlite3_stmt*& slot, const char* sql) {
        // The slot is passed by reference, so the statement is kept for the next call. A failed
        // prepare leaves it null and the next call tries again. Callers must reset the statement
        // after stepping it.
        if (!slot && sqlite3_prepare_v2(db, sql, -1, &slot, nullptr) != SQLITE_OK) {
            sqlite3_finalize(slot);
            slot = nullptr;
        }
        return slot;
    }
    bool Exec(const char* sql) {
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            // The SQL text is part of the key, so each failing command is reported once, not once
            // per frame.
            Log::WarningOnce(Str("outbox-sql:", sql), Str("analytics outbox: ", error ? error : "error"));
            sqlite3_free(error);
            return false;
        }
        return true;
    }
    std::vector<OutboxEvent> Query(const char* sql, int limit) const {
        std::vector<OutboxEvent> out;
        Statement s(db, sql);
        if (!s) return out;
        // A negative limit means the query has no placeholder to bind, as in All.
        if (limit >= 0) sqlite3_bind_int(s.get(), 1, limit);
        while (sqlite3_step(s.get()) == SQLITE_ROW) out.push_back(Row(s.get()));
        return out;
    }
};

EventOutbox::EventOutbox(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
EventOutbox::~EventOutbox() = default;

std::unique_ptr<EventOutbox> EventOutbox::Open(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    bool opened = false;
    if (!path.empty()) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        const char* memory = "events are kept in memory for this run";
        if (std::string what = SafeFile::NotRegular(path); !what.empty()) {
            Log::Warning(Str("analytics outbox: ", path, " is ", what,
                             ", not an outbox; it is left alone and ", memory));
        } else if (Attempt first = impl->Attach(path); first) {
            opened = true;
        } else if (first.failure == Failure::Unavailable) {
            // Unavailable says nothing about the file's contents, so it is neither moved nor
            // salvaged.
            Log::Warning(Str("analytics outbox: cannot use ", path, " (", first.reason, "); ", memory));
        } else {
            // Damaged or not ours: what still reads goes into a fresh file, the old one aside.
            std::vector<OutboxEvent> salvaged;
            // Only a damaged outbox is read for events; a foreign file is just moved. The reading
            // comes before the move, while the path still names the old file, and the handle is
            // closed at the end of this block.
            if (first.failure == Failure::Damaged) {
                Attempt unused;
                if (StoreFile::Handle old = StoreFile::OpenReadOnly(path, unused))
                    salvaged = Salvage(old.get());
            }
            std::string aside = StoreFile::AsideName(path);
            Attempt second;
            if (std::string error = StoreFile::MoveAside(path, aside); !error.empty()) {
                second = {Failure::Unavailable, "it cannot be moved aside: " + error};
            } else {
                second = impl->Attach(path);
            }
            if (!second) {
                Log::Warning(Str("analytics outbox: ", path, " is unusable (", first.reason, ") and ",
                                 second.reason, "; ", memory));
            } else {
                opened = true;
                int kept = 0;
                for (const OutboxEvent& e : salvaged) {
                    // Each event returns to the table it came from under its old seq, so the order
                    // of logging and the delivered state survive the move to the fresh file.
                    Statement s(impl->db, e.delivered ? "INSERT INTO delivered VALUES(?, ?, ?, ?, ?, ?)"
                                                      : "INSERT INTO pending VALUES(?, ?, ?, ?, ?, ?)");
                    sqlite3_bind_int64(s.get(), 1, e.seq);
                    for (int i = 0; const std::string* text : {&e.id, &e.stream, &e.name, &e.body}) {
                        // Parameters 2 to 5 take id, stream, name and body in turn. The strings
                        // live in salvaged, which outlasts the statement, so SQLite need not copy
                        // them.
                        sqlite3_bind_text(s.get(), 2 + i++, text->data(), static_cast<int>(text->size()),
                                          SQLITE_STATIC);
                    }
                    sqlite3_bind_double(s.get(), 6, e.time);
                    // Counts only rows really stored, so the log line gives the true number.
                    kept += sqlite3_step(s.get()) == SQLITE_DONE;
                }
                Log::Warning(Str("analytics outbox: ", path, " was unusable (", first.reason,
                                 "); moved it to ", aside, " and recovered ", kept, " events"));
            }
        }
    }
    if (!opened) {
        // Reached with db still null after any failure above. Events then pass through the same
        // tables and queries, but end with the process.
        sqlite3_open(":memory:", &impl->db);
        impl->Exec(SchemaSql);
    }
    impl->persistent = opened;
    {
        // Both tables count, because a delivered row keeps its seq: with 7 the highest pending and
        // 9 the highest delivered, the next is 10. The MAX of an empty table is NULL, which
        // COALESCE turns into 0, so a new outbox starts at 1.
        Statement s(impl->db,
                    "SELECT MAX(COALESCE((SELECT MAX(seq) FROM pending), 0), "
                    "COALESCE((SELECT MAX(seq) FROM delivered), 0))");
        if (s && sqlite3_step(s.get()) == SQLITE_ROW) impl->nextSeq = sqlite3_column_int64(s.get(), 0) + 1;
    }
    impl->CountPending();
    return std::unique_ptr<EventOutbox>(new EventOutbox(std::move(impl)));
}

std::unique_ptr<EventOutbox> EventOutbox::OpenReadOnly(const std::string& path) {
    if (SafeFile::KindOf(path) != SafeFile::Kind::Regular) return nullptr;
    Attempt attempt;
    StoreFile::Handle db = StoreFile::OpenReadOnly(path, attempt);
    if (!db) return nullptr;
    auto impl = std::make_unique<Impl>();
    // Ownership passes from the handle to Impl, whose destructor closes the connection. The next
    // seq is not worked out here, as this outbox is for reading.
    impl->db = db.release();
    impl->persistent = true;
    impl->CountPending();
    return std::unique_ptr<EventOutbox>(new EventOutbox(std::move(impl)));
}

OutboxEvent EventOutbox::Append(const std::string& stream, const std::string& name, const std::string& body,
                                double time) {
    // Starts with seq 0, which the caller gets back if storing fails; stored events have 1 or
    // more.
    OutboxEvent e{0, NewId(), stream, name, body, time, false};
    sqlite3_stmt* s = impl_->Prepared(
        impl_->insert, "INSERT INTO pending(seq, id, stream, name, body, time) VALUES(?, ?, ?, ?, ?, ?)");
    int rc = SQLITE_ERROR;
    if (s) {
        sqlite3_bind_int64(s, 1, impl_->nextSeq);
        sqlite3_bind_text(s, 2, e.id.data(), static_cast<int>(e.id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 3, stream.data(), static_cast<int>(stream.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 4, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 5, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 6, time);
        rc = sqlite3_step(s);
        // The reset ends the statement's run so that it can be used again, and clearing the
        // bindings frees the copies SQLite made of the strings.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    if (rc != SQLITE_DONE) {
        if (!impl_->appendFailing) {
            Log::Warning(Str("analytics outbox: cannot store events (", sqlite3_errmsg(impl_->db),
                             "), from '", name, "' on; they are lost until storing works again"));
        }
        // Set on every failure but reported only on the first; the next success logs the recovery
        // and clears it.
        impl_->appendFailing = true;
        return e;
    }
    if (impl_->appendFailing) Log::Info("analytics outbox: storing events works again");
    impl_->appendFailing = false;
    // The number advances only after the row is stored, so a failed append uses none up and the
    // next event takes it.
    e.seq = impl_->nextSeq++;
    ++impl_->pendingCount;
    return e;
}

std::vector<OutboxEvent> EventOutbox::Pending(int limit) const {
    std::vector<OutboxEvent> out;
    sqlite3_stmt* s = impl_->Prepared(
        impl_->pending, "SELECT seq, id, stream, name, body, time, 0 FROM pending ORDER BY seq LIMIT ?");
    if (!s) return out;
    sqlite3_bind_int(s, 1, limit);
    while (sqlite3_step(s) == SQLITE_ROW) out.push_back(Row(s));
    // Ends the read even when the limit stopped it, so the kept statement holds no read lock
    // between calls.
    sqlite3_reset(s);
    return out;
}

int EventOutbox::PendingCount() const {
    return impl_->pendingCount;
}

// Copies each event to the delivered table and then deletes it from pending, all in one
// transaction, so a failure part way leaves every event pending. Numbers that are no longer
// pending do no harm: they copy and delete nothing.
void EventOutbox::MarkDelivered(const std::vector<int64_t>& seqs) {
    if (seqs.empty()) return;
    sqlite3_stmt* move =
        impl_->Prepared(impl_->move, "INSERT OR IGNORE INTO delivered SELECT * FROM pending WHERE seq = ?");
    sqlite3_stmt* drop = impl_->Prepared(impl_->drop, "DELETE FROM pending WHERE seq = ?");
    sqlite3_stmt* trim = impl_->Prepared(impl_->trim,
                                         "DELETE FROM delivered WHERE seq <= "
                                         "(SELECT seq FROM delivered ORDER BY seq DESC LIMIT 1 OFFSET ?)");
    if (!move || !drop || !trim || !impl_->Exec("BEGIN")) return;
    bool ok = true;
    int dropped = 0;
    for (int64_t seq : seqs) {
        if (!ok) break;
        for (sqlite3_stmt* st : {move, drop}) {
            sqlite3_bind_int64(st, 1, seq);
            ok = ok && sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
        }
        // The last statement run was the delete, so this adds 1 for a row that was pending and 0
        // for an unknown or repeated number.
        dropped += ok ? sqlite3_changes(impl_->db) : 0;
    }
    // Skips the newest 10000 rows and deletes from the next one down: with seqs 1 to 10003 the
    // subquery gives 3, and rows 1 to 3 go. With 10000 rows or fewer it gives NULL, which matches
    // nothing.
    sqlite3_bind_int(trim, 1, KeepDelivered);
    ok = ok && sqlite3_step(trim) == SQLITE_DONE;
    sqlite3_reset(trim);
    if (ok && impl_->Exec("COMMIT")) {
        // The count changes only after the commit; on a rollback the rows are still pending and it
        // must stay as it was.
        impl_->pendingCount = std::max(0, impl_->pendingCount - dropped);
    } else {
        impl_->Exec("ROLLBACK");
    }
}

std::vector<OutboxEvent> EventOutbox::All() const {
    // The literal 1 or 0 fills the delivered column that Row expects, and ORDER BY 1 merges both
    // tables by seq.
    return impl_->Query(
        "SELECT seq, id, stream, name, body, time, 1 FROM delivered UNION ALL "
        "SELECT seq, id, stream, name, body, time, 0 FROM pending ORDER BY 1",
        -1);
}

bool EventOutbox::IsPersistent() const {
    return impl_->persistent;
}

std::string EventOutbox::NewId() {
    unsigned char bytes[16] = {};
    size_t got = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop asks
    // for the rest. On any other error random_device fills what is left.
    while (got < sizeof bytes) {
        ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (errno != EINTR) {
            std::random_device device;
            for (; got < sizeof bytes; ++got) bytes[got] = static_cast<unsigned char>(device());
        }
    }
    static const char hex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        // The high half of each byte comes first, so 0xA7 becomes "a7" and 16 bytes fill the 32
        // characters.
        out[2 * i] = hex[bytes[i] >> 4];
        out[2 * i + 1] = hex[bytes[i] & 15];
    }
    return out;
}

}  // namespace engine
