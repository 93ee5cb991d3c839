#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/prefs/JsonText.h"
#include "engine/prefs/PageScan.h"
#include "engine/prefs/StoreFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int SchemaVersion = 1;
constexpr int ApplicationId = 0x50726B31;  // "Prk1" in the file header marks the file as ours

// `value` has no declared type on purpose: any declared type gives the column an affinity, and
// with some of them SQLite turns the string "42" into the number 42.
constexpr const char* CreateSchemaSql =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1349675825;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(ApplicationId == 1349675825);

using Value = std::variant<int32_t, float, std::string>;  // alternative index + 1 == PrefKind

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

PrefKind KindOf(const Value& value) {
    return static_cast<PrefKind>(value.index() + 1);
}

const char* KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::String:
            return "string";
        case PrefKind::None:
            break;
    }
    return "none";
}

// Setters take int32_t, float or std::string_view; this is what the map holds for each.
template <class T>
using Stored = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;

template <class T>
bool Holds(const Value& slot, T value) {
    auto* held = std::get_if<Stored<T>>(&slot);
    if (!held) return false;
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<uint32_t>(*held) == std::bit_cast<uint32_t>(value);  // NaN, -0
    } else {
        return *held == value;
    }
}

template <class T>
void Assign(Value& slot, T value) {
    if constexpr (std::is_same_v<T, std::string_view>) {
        if (auto* text = std::get_if<std::string>(&slot)) {
            text->assign(value);  // keeps its buffer
            return;
        }
    }
    slot.template emplace<Stored<T>>(value);
}

struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = StoreFile::Handle;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

const char* SynchronousPragma(PrefsDurability durability) {
    return durability == PrefsDurability::PowerLoss ? "PRAGMA synchronous = FULL"
                                                    : "PRAGMA synchronous = NORMAL";
}

// Copies the write-ahead log back into the file on a worker thread with a connection of its own.
// Done inside a commit (SQLite's default) it costs two fsyncs, a hitch of 10 ms or more in
// whichever frame crosses the threshold; here the frame only appends to the log.
class Checkpointer {
public:
    // Log size [pages of 4 KB] at which the worker is woken.
    static constexpr int WakePages = 256;
    // If the worker falls this far behind, the committing connection checkpoints itself.
    static constexpr int InlinePages = 16 * WakePages;

    // Returns nullptr when the second connection cannot be opened; SQLite's own checkpointing
    // then stays in charge.
    static std::unique_ptr<Checkpointer> Start(const std::string& path, PrefsDurability durability,
                                               sqlite3* main) {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK ||
            sqlite3_exec(raw, SynchronousPragma(durability), nullptr, nullptr, nullptr) != SQLITE_OK) {
            return nullptr;
        }
        auto checkpointer = std::unique_ptr<Checkpointer>(new Checkpointer(std::move(db)));
        // Installing a hook switches off SQLite's automatic checkpoint on that connection.
        sqlite3_wal_hook(main, &Checkpointer::OnCommit, checkpointer.get());
        return checkpointer;
    }

    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        worker_.join();
    }

private:
    explicit Checkpointer(DbPtr db) : db_(std::move(db)), worker_([this] { Run(); }) {}

    // Runs on the main thread after every commit, with the log's size in pages.
    static int OnCommit(void* self, sqlite3* db, const char* schema, int pages) {
        if (pages >= InlinePages) {
            sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        } else if (pages >= WakePages) {
            auto* checkpointer = static_cast<Checkpointer*>(self);
            {
                std::lock_guard lock(checkpointer->mutex_);
                checkpointer->requested_ = true;
            }
            checkpointer->wake_.notify_one();
        }
        return SQLITE_OK;
    }

    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return requested_ || stopping_; });
            if (stopping_) return;
            requested_ = false;
            lock.unlock();
            // Passive: never waits for the main connection; what it cannot copy now goes next time.
            sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    DbPtr db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    std::thread worker_;  // last, so it starts after everything it uses exists
};

// An open file with the statements a flush reuses. Members are destroyed bottom-up: statements
// are finalized and the checkpointer stopped before the handle closes (which, as the last
// connection, folds the log into the file).
struct Connection {
    DbPtr db;
    std::unique_ptr<Checkpointer> checkpointer;
    StmtPtr begin, commit, rollback, upsert, remove, removeAll;
};

using Failure = StoreFile::Failure;
using Attempt = StoreFile::Attempt;

Attempt Fail(Failure failure, std::string reason) {
    return {failure, std::move(reason)};
}

Attempt FromCode(int rc, sqlite3* db) {
    return StoreFile::FromCode(rc, db);
}

// While saving fails, it is tried again this often [s] (only when there is something to save).
double RetrySeconds = 5;
// Rows with a longer key or value than this cannot be the game's: they are skipped at load.
constexpr size_t MaxKeyBytes = 4096;

StmtPtr Prepare(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    *rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return StmtPtr(stmt);
}

// Runs a statement to completion and makes it reusable; returns SQLITE_DONE on success.
int Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc;
}

Attempt QueryInt(sqlite3* db, const char* sql, int64_t* out) {
    int rc;
    StmtPtr stmt = Prepare(db, sql, &rc);
    if (rc != SQLITE_OK) return FromCode(rc, db);
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return FromCode(rc, db);
    *out = sqlite3_column_int64(stmt.get(), 0);
    return {};
}

// Accepts our own schema, or a database with nothing in it yet (`*empty` is then set).
Attempt CheckSchema(sqlite3* db, bool* empty) {
    int rc;
    StmtPtr stmt = Prepare(db, "SELECT name FROM sqlite_master", &rc);
    if (rc != SQLITE_OK) return FromCode(rc, db);
    std::vector<std::string> names;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        names.emplace_back(text ? text : "");
    }
    if (rc != SQLITE_DONE) return FromCode(rc, db);
    *empty = names.empty();
    if (*empty) return {};
    if (std::find(names.begin(), names.end(), "prefs") == names.end()) {
        std::string list;
        for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
        return Fail(Failure::Foreign, "not a preferences file, it holds " + list.substr(0, 200));
    }
    int64_t applicationId = 0, version = 0;
    if (Attempt a = QueryInt(db, "PRAGMA application_id", &applicationId); !a) return a;
    if (Attempt a = QueryInt(db, "PRAGMA user_version", &version); !a) return a;
    if (applicationId != ApplicationId) return Fail(Failure::Foreign, "not a preferences file of this game");
    if (version != SchemaVersion) return Fail(Failure::Foreign, Str("unknown preferences format ", version));
    Prepare(db, "SELECT key, kind, value FROM prefs", &rc);
    if (rc != SQLITE_OK) return Fail(Failure::Foreign, Str("wrong preferences table: ", sqlite3_errmsg(db)));
    return {};
}

// The value a row holds, when its stored type matches its kind.
bool RowValue(int64_t kind, int type, int64_t number, std::string_view bytes, Value& out) {
    if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER && number >= INT32_MIN &&
        number <= INT32_MAX) {
        out = static_cast<int32_t>(number);
    } else if (kind == static_cast<int>(PrefKind::Float) && type == SQLITE_INTEGER && number >= 0 &&
               number <= UINT32_MAX) {
        out = std::bit_cast<float>(static_cast<uint32_t>(number));
    } else if (kind == static_cast<int>(PrefKind::String) && (type == SQLITE_TEXT || type == SQLITE_BLOB) &&
               bytes.size() <= PrefsStore::MaxValueBytes) {
        out = std::string(bytes);
    } else {
        return false;
    }
    return true;
}

// Reads rows into `values` as they come (so the rows before a damaged page are kept when reading
// stops there); rows that do not hold a value of their kind are skipped and counted in `*malformed`.
Attempt LoadRows(sqlite3* db, const char* sql, ValueMap& values, int* malformed) {
    int rc;
    StmtPtr stmt = Prepare(db, sql, &rc);
    if (rc != SQLITE_OK) return FromCode(rc, db);
    sqlite3_stmt* s = stmt.get();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
        size_t keySize = static_cast<size_t>(sqlite3_column_bytes(s, 0));
        int64_t kind = sqlite3_column_int64(s, 1);
        int type = sqlite3_column_type(s, 2);
        int64_t number = sqlite3_column_int64(s, 2);
        if (keySize > MaxKeyBytes) {
            ++*malformed;
            continue;
        }
        std::string key(keyBytes ? keyBytes : "", keySize);
        std::string_view bytes;
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            auto* data = static_cast<const char*>(sqlite3_column_blob(s, 2));
            bytes = std::string_view(data ? data : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
        }
        Value value;
        if (RowValue(kind, type, number, bytes, value)) {
            values.insert_or_assign(std::move(key), std::move(value));
        } else {
            ++*malformed;
        }
    }
    if (rc != SQLITE_DONE) return FromCode(rc, db);
    return {};
}

Attempt Load(sqlite3* db, ValueMap& values, int* malformed) {
    *malformed = 0;
    return LoadRows(db, "SELECT key, kind, value FROM prefs", values, malformed);
}

// Every row of a damaged file that still reads. SQLite's own walk (forwards until the first
// damaged page, then backwards to it from the other end) gives the rows it can reach; every other
// page that still parses gives up the rest (secure delete zeroes freed pages, so nothing deleted
// comes back).
void Salvage(sqlite3* db, const std::string& path, ValueMap& values) {
    int malformed = 0;
    if (LoadRows(db, "SELECT key, kind, value FROM prefs ORDER BY key", values, &malformed)) return;
    LoadRows(db, "SELECT key, kind, value FROM prefs ORDER BY key DESC", values, &malformed);
    PageScan::IndexRecords(path, MaxKeyBytes + PrefsStore::MaxValueBytes + 64,
                           [&](const PageScan::Record& r) {
                               using Type = PageScan::Column::Type;
                               if (r.size() != 3 || r[0].type != Type::Text || r[1].type != Type::Int) return;
                               if (r[0].bytes.size() > MaxKeyBytes || values.find(r[0].bytes) != values.end())
                                   return;
                               int type = r[2].type == Type::Int    ? SQLITE_INTEGER
                                          : r[2].type == Type::Text ? SQLITE_TEXT
                                          : r[2].type == Type::Blob ? SQLITE_BLOB
                                                                    : SQLITE_NULL;
                               Value value;
                               if (RowValue(r[1].integer, type, r[2].integer, r[2].bytes, value))
                                   values.emplace(r[0].bytes, std::move(value));
                           });
}

// What can be read from a file without writing to it: its values, and what is wrong with it.
struct Reading {
    ValueMap values;
    Attempt problem;      // the file's failure, if any (Damaged values are what was salvaged)
    bool opened = false;  // false: nothing could be read at all
};

Reading ReadFile(const std::string& path, bool fullCheck) {
    Reading r;
    DbPtr db = StoreFile::OpenReadOnly(path, r.problem);
    if (!db) return r;
    r.opened = true;
    sqlite3* d = db.get();
    Attempt integrity = StoreFile::CheckIntegrity(d, fullCheck);
    bool empty = false;
    Attempt schema = CheckSchema(d, &empty);
    if (schema.failure == Failure::Foreign) {
        r.problem = schema;
        return r;
    }
    if (!schema && schema.failure != Failure::Damaged) {
        r.problem = schema;
        return r;
    }
    if (empty) {
        r.problem = Fail(Failure::Damaged, "the file holds no preferences table");
        return r;
    }
    int malformed = 0;
    Attempt load = Load(d, r.values, &malformed);
    if (!integrity || !schema || !load) {
        Salvage(d, path, r.values);
        r.problem = !integrity ? integrity : !schema ? schema : load;
    } else if (malformed > 0) {
        r.problem = Fail(Failure::Damaged, Str(malformed, " malformed entries"));
    }
    return r;
}

// Opens `path` for writing, checks it, creates the schema in an empty file, loads every value into
// `values` and prepares the flush statements. On failure `conn` and `values` are left empty.
Attempt Attach(const std::string& path, PrefsDurability durability, Connection& conn, ValueMap& values) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return FromCode(rc, raw);
    sqlite3* d = db.get();
    sqlite3_extended_result_codes(d, 1);
    sqlite3_busy_timeout(d, 2000);
    if (sqlite3_db_readonly(d, "main") == 1) return Fail(Failure::Unavailable, "the file is read-only");

    if (Attempt a = StoreFile::CheckIntegrity(d, false); !a) return a;
    bool empty = false;
    if (Attempt a = CheckSchema(d, &empty); !a) return a;
    // Only now that the file is known to be ours may it be changed.
    rc = sqlite3_exec(d, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(d, SynchronousPragma(durability), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && empty) rc = sqlite3_exec(d, CreateSchemaSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FromCode(rc, d);

    int malformed = 0;
    ValueMap loaded;
    if (Attempt a = Load(d, loaded, &malformed); !a) return a;
    if (malformed > 0) Log::Warning(Str("prefs: skipped ", malformed, " malformed entries in ", path));

    Connection c;
    struct {
        StmtPtr* stmt;
        const char* sql;
    } statements[] = {
        {&c.begin, "BEGIN IMMEDIATE"},
        {&c.commit, "COMMIT"},
        {&c.rollback, "ROLLBACK"},
        {&c.upsert, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&c.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&c.removeAll, "DELETE FROM prefs"},
    };
    for (auto& [stmt, sql] : statements) {
        *stmt = Prepare(d, sql, &rc);
        if (rc != SQLITE_OK) return FromCode(rc, d);
    }
    c.checkpointer = Checkpointer::Start(path, durability, d);
    c.db = std::move(db);
    conn = std::move(c);
    values = std::move(loaded);
    return {};
}

}  // namespace

struct PrefsStore::Impl {
    std::string path;  // empty when the store lives in memory only by design (or the path is no file)
    PrefsDurability durability = PrefsDurability::ProcessKill;
    Connection conn;  // open for writing; empty while the file cannot be written
    ValueMap values;
    KeySet changed;             // keys to write (present in `values`) or delete at the next flush
    bool clearAll = false;      // delete every row first at the next flush
    std::string problem;        // why changes are not reaching the disk; empty while they are
    std::chrono::steady_clock::time_point nextRetry{};

    const Value* Find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    void MarkChanged(std::string_view key) {
        if (changed.find(key) == changed.end()) changed.emplace(key);
    }

    void MarkAllChanged() {
        clearAll = true;
        for (const auto& [key, value] : values) MarkChanged(key);
    }

    template <class T>
    void Put(std::string_view key, T value) {
        auto it = values.find(key);
        if (it == values.end()) {
            values.emplace(std::string(key), Value(std::in_place_type<Stored<T>>, value));
        } else if (Holds(it->second, value)) {
            return;  // many callers write the same value every frame; the disk already has it
        } else {
            Assign(it->second, value);
        }
        MarkChanged(key);
    }

    bool WriteChanges() {
        if (Run(conn.begin.get()) != SQLITE_DONE) return false;
        if (clearAll && Run(conn.removeAll.get()) != SQLITE_DONE) return false;
        for (const std::string& key : changed) {
            auto it = values.find(key);
            sqlite3_stmt* stmt = it == values.end() ? conn.remove.get() : conn.upsert.get();
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values.end()) {
                const Value& value = it->second;
                sqlite3_bind_int(stmt, 2, static_cast<int>(KindOf(value)));
                if (auto* i = std::get_if<int32_t>(&value)) {
                    sqlite3_bind_int64(stmt, 3, *i);
                } else if (auto* f = std::get_if<float>(&value)) {
                    sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
                } else {
                    const std::string& s = std::get<std::string>(value);
                    sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            int rc = Run(stmt);
            sqlite3_clear_bindings(stmt);
            if (rc != SQLITE_DONE) return false;
        }
        return Run(conn.commit.get()) == SQLITE_DONE;
    }

    // Saving stopped: one warning (unless the caller gave its own), the next attempt after RetrySeconds.
    void StopSaving(std::string reason, bool tell = true) {
        if (problem.empty() && tell) {
            Log::Warning(Str("prefs: cannot save to ", path, " (", reason,
                             "); progress is kept in memory and saving is tried again every ", RetrySeconds,
                             " s"));
        }
        problem = std::move(reason);
        nextRetry = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(RetrySeconds));
    }

    // Tries to open the file for writing again (after a read-only or unwritable start).
    bool Reattach() {
        if (SafeFile::KindOf(path) == SafeFile::Kind::Other) return false;
        std::error_code ec;
        if (fs::path parent = fs::path(path).parent_path(); !parent.empty())
            fs::create_directories(parent, ec);
        ValueMap onDisk;
        Attempt a = Attach(path, durability, conn, onDisk);
        if (a) return true;
        problem = a.reason;
        return false;
    }
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

void PrefsStore::SetRetrySeconds(double seconds) {
    RetrySeconds = std::max(0.0, seconds);
}

PrefsStore::~PrefsStore() {
    Flush();
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::make_unique<Impl>()));
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, PrefsDurability durability) {
    auto impl = std::make_unique<Impl>();
    impl->durability = durability;
    auto store = [&impl] { return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl))); };

    if (std::string what = SafeFile::NotRegular(path); !what.empty()) {
        // Never opened: a FIFO or a device could block or feed anything. Nothing is retried either.
        impl->problem = Str(path, " is ", what, ", not a file");
        Log::Warning(Str("prefs: ", path, " is ", what,
                         ", not a preferences file; it is left alone and progress ",
                         "is kept in memory only, without being saved"));
        return store();
    }
    impl->path = path;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    Attempt first = Attach(path, durability, impl->conn, impl->values);
    if (first) return store();

    if (first.failure == Failure::Unavailable) {
        // A full disk, a read-only folder, a busy or locked file: the saved progress is still good.
        if (StoreFile::Exists(path)) {
            Reading reading = ReadFile(path, false);
            impl->values = std::move(reading.values);
            if (reading.opened && reading.problem.failure != Failure::Foreign) {
                Log::Warning(Str("prefs: ", path, " cannot be written (", first.reason,
                                 "); playing from its ", impl->values.size(),
                                 " saved values, changes are kept in memory and saved once ",
                                 "it can be written again"));
                impl->StopSaving(first.reason, false);
                return store();
            }
        }
        impl->values.clear();
        Log::Warning(Str("prefs: cannot open ", path, " (", first.reason,
                         "); progress is kept in memory and ", "saving is tried again every ", RetrySeconds,
                         " s"));
        impl->StopSaving(first.reason, false);
        return store();
    }

    // Damaged or not ours: keep what still reads, then move it aside and start a fresh file.
    ValueMap salvaged;
    if (first.failure == Failure::Damaged) salvaged = ReadFile(path, false).values;
    std::string aside = StoreFile::AsideName(path);
    if (std::string error = StoreFile::MoveAside(path, aside); !error.empty()) {
        Log::Warning(Str("prefs: ", path, " is unusable (", first.reason, ") and cannot be moved aside (",
                         error, "); playing from the ", salvaged.size(),
                         " values that still read, without saving"));
        impl->values = std::move(salvaged);
        impl->path.clear();
        impl->problem = first.reason;
        return store();
    }
    std::string recovered = salvaged.empty()
                                ? std::string("started with empty preferences")
                                : Str("recovered ", salvaged.size(), " saved values into a fresh file");
    Attempt second = Attach(path, durability, impl->conn, impl->values);
    impl->values = std::move(salvaged);
    if (!second) {
        Log::Warning(Str("prefs: ", path, " was unusable (", first.reason, ") and was moved to ", aside,
                         ", but a new file cannot be created (", second.reason,
                         "); progress is kept in memory and ", "saving is tried again every ", RetrySeconds,
                         " s"));
        impl->MarkAllChanged();
        impl->StopSaving(second.reason, false);
        return store();
    }
    Log::Warning(
        Str("prefs: ", path, " was unusable (", first.reason, "); moved it to ", aside, " and ", recovered));
    if (!impl->values.empty()) {
        impl->MarkAllChanged();
        auto opened = store();
        opened->Flush();
        return opened;
    }
    return store();
}

std::string PrefsStore::CheckFile(const std::string& path) {
    if (!StoreFile::Exists(path)) return "the file does not exist";
    if (std::string what = SafeFile::NotRegular(path); !what.empty()) return "it is " + what;
    Reading reading = ReadFile(path, true);
    return reading.problem.reason;
}

int PrefsStore::DumpFile(const std::string& path, std::ostream& out, std::ostream& errors) {
    if (!StoreFile::Exists(path)) {
        errors << "parkour: no preferences at " << path << "\n";
        out << "{}" << std::endl;
        return 0;
    }
    if (std::string what = SafeFile::NotRegular(path); !what.empty()) {
        errors << "parkour: " << path << " is " << what << ", not a preferences file\n";
        return 1;
    }
    Reading reading = ReadFile(path, true);
    if (!reading.opened || reading.problem.failure == Failure::Foreign) {
        errors << "parkour: cannot read " << path << ": " << reading.problem.reason << "\n";
        return 1;
    }
    auto impl = std::make_unique<Impl>();
    impl->values = std::move(reading.values);
    size_t count = impl->values.size();
    out << PrefsStore(std::move(impl)).DumpJson() << std::endl;
    if (!reading.problem) {
        errors << "parkour: " << path << " is damaged (" << reading.problem.reason << "); shown are the "
               << count << " values that still read\n";
        return 1;
    }
    return 0;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* v = impl_->Find(key);
    const int32_t* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = impl_->Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* v = impl_->Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return impl_->Find(key) != nullptr;
}

PrefKind PrefsStore::Kind(std::string_view key) const {
    const Value* v = impl_->Find(key);
    return v ? KindOf(*v) : PrefKind::None;
}

int PrefsStore::KeyCount() const {
    return static_cast<int>(impl_->values.size());
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    impl_->Put(key, value);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    impl_->Put(key, value);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    if (value.size() > MaxValueBytes || key.size() > MaxKeyBytes) {
        Log::WarningOnce(Str("prefs-too-long:", key.substr(0, 80)),
                         Str("prefs: a value of ", value.size(), " bytes for '", key.substr(0, 80),
                             "' is longer than the store keeps; not saved"));
        return;
    }
    impl_->Put(key, value);
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return;  // absent here means absent (or already going) on disk
    impl_->values.erase(it);
    impl_->MarkChanged(key);
}

void PrefsStore::DeleteAll() {
    impl_->values.clear();
    impl_->changed.clear();
    impl_->clearAll = true;
}

bool PrefsStore::Flush() {
    Impl& s = *impl_;
    if (!s.clearAll && s.changed.empty()) return true;
    if (s.path.empty()) {
        // Never saved: an in-memory store, or a path that is no file (its changes stay in memory).
        if (s.problem.empty()) {
            s.changed.clear();
            s.clearAll = false;
            return true;
        }
        return false;
    }
    if (!s.problem.empty()) {
        if (std::chrono::steady_clock::now() < s.nextRetry) return false;
        if (!s.conn.db && !s.Reattach()) {
            s.StopSaving(s.problem);
            return false;
        }
    }
    if (!s.WriteChanges()) {
        sqlite3* db = s.conn.db.get();
        std::string error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Run(s.conn.rollback.get());
        s.StopSaving(error);
        return false;
    }
    s.changed.clear();
    s.clearAll = false;
    if (!s.problem.empty()) {
        Log::Info(Str("prefs: saving to ", s.path, " works again"));
        s.problem.clear();
    }
    return true;
}

int PrefsStore::PendingChanges() const {
    return static_cast<int>(impl_->changed.size()) + impl_->clearAll;
}

std::string PrefsStore::DumpJson() const {
    std::vector<const ValueMap::value_type*> entries;
    entries.reserve(impl_->values.size());
    for (const auto& entry : impl_->values) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });

    std::string out = "{";
    for (const auto* entry : entries) {
        if (out.size() > 1) out += ',';
        AppendJsonString(out, entry->first);
        out += ":{\"kind\":\"";
        out += KindName(KindOf(entry->second));
        out += "\",\"value\":";
        if (auto* i = std::get_if<int32_t>(&entry->second)) {
            out += std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&entry->second)) {
            AppendJsonFloat(out, *f);
        } else {
            AppendJsonString(out, std::get<std::string>(entry->second));
        }
        out += '}';
    }
    out += '}';
    return out;
}

const std::string& PrefsStore::Path() const {
    return impl_->path;
}

bool PrefsStore::IsPersistent() const {
    return impl_->conn.db != nullptr;
}

const std::string& PrefsStore::SaveProblem() const {
    return impl_->problem;
}

}  // namespace engine
