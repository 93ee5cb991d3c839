#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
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

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/JsonText.h"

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

struct DbClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbClose>;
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

// What went wrong when opening a file decides what Open does with it.
enum class Failure {
    None,
    Unusable,     // damaged or not ours: move it aside and start fresh
    Unavailable,  // busy, read-only, out of memory, cannot be created: leave it alone
};

struct Attempt {
    Failure failure = Failure::None;
    std::string reason;
    explicit operator bool() const { return failure == Failure::None; }
};

Attempt Fail(Failure failure, std::string reason) {
    return {failure, std::move(reason)};
}

Attempt FromCode(int rc, sqlite3* db) {
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            return Fail(Failure::Unusable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        default:
            return Fail(Failure::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
}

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

Attempt CheckIntegrity(sqlite3* db, bool full) {
    int rc;
    StmtPtr stmt = Prepare(db, full ? "PRAGMA integrity_check" : "PRAGMA quick_check", &rc);
    if (rc != SQLITE_OK) return FromCode(rc, db);
    std::vector<std::string> problems;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        std::string line = text ? text : "";
        if (line != "ok") problems.push_back(std::move(line));
    }
    if (rc != SQLITE_DONE) return FromCode(rc, db);
    if (problems.empty()) return {};
    std::string reason = "integrity check: " + problems.front();
    if (problems.size() > 1) reason += Str(" and ", problems.size() - 1, " more problems");
    return Fail(Failure::Unusable, reason);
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
        return Fail(Failure::Unusable, "not a preferences file, it holds " + list);
    }
    int64_t applicationId = 0, version = 0;
    if (Attempt a = QueryInt(db, "PRAGMA application_id", &applicationId); !a) return a;
    if (Attempt a = QueryInt(db, "PRAGMA user_version", &version); !a) return a;
    if (applicationId != ApplicationId) return Fail(Failure::Unusable, "not a preferences file of this game");
    if (version != SchemaVersion) return Fail(Failure::Unusable, Str("unknown preferences format ", version));
    Prepare(db, "SELECT key, kind, value FROM prefs", &rc);
    if (rc != SQLITE_OK) return Fail(Failure::Unusable, Str("wrong preferences table: ", sqlite3_errmsg(db)));
    return {};
}

// Reads every row into `values`; rows that do not hold a value of their kind are skipped and
// counted in `*malformed`.
Attempt Load(sqlite3* db, ValueMap& values, int* malformed) {
    int rc;
    StmtPtr stmt = Prepare(db, "SELECT key, kind, value FROM prefs", &rc);
    if (rc != SQLITE_OK) return FromCode(rc, db);
    sqlite3_stmt* s = stmt.get();
    *malformed = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto* keyBytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
        std::string key(keyBytes ? keyBytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        int64_t kind = sqlite3_column_int64(s, 1);
        int type = sqlite3_column_type(s, 2);
        int64_t number = sqlite3_column_int64(s, 2);
        if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER && number >= INT32_MIN &&
            number <= INT32_MAX) {
            values.insert_or_assign(std::move(key), static_cast<int32_t>(number));
        } else if (kind == static_cast<int>(PrefKind::Float) && type == SQLITE_INTEGER && number >= 0 &&
                   number <= UINT32_MAX) {
            values.insert_or_assign(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(number)));
        } else if (kind == static_cast<int>(PrefKind::String) &&
                   (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 2));
            values.insert_or_assign(
                std::move(key),
                std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(s, 2))));
        } else {
            ++*malformed;
        }
    }
    if (rc != SQLITE_DONE) return FromCode(rc, db);
    return {};
}

// Opens `path`, checks it, creates the schema in an empty file, loads every value and prepares the
// flush statements. On failure `conn` and `values` are left empty.
Attempt Attach(const std::string& path, PrefsDurability durability, Connection& conn, ValueMap& values) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return FromCode(rc, raw);
    sqlite3* d = db.get();
    sqlite3_extended_result_codes(d, 1);
    sqlite3_busy_timeout(d, 2000);
    if (sqlite3_db_readonly(d, "main") == 1) return Fail(Failure::Unavailable, "the file is read-only");

    if (Attempt a = CheckIntegrity(d, false); !a) return a;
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

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// "<path>.corrupt-YYYYMMDD-HHMMSS" in local time, with "-2", "-3"... when that name is taken.
std::string AsideName(const std::string& path) {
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

// Moves the file and any journal files still beside it out of the way; returns what failed, or an
// empty string. (Closing the damaged file has usually folded its log in or removed it already; one
// left behind would be replayed into the fresh file.)
std::string MoveAside(const std::string& path, const std::string& aside) {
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

}  // namespace

struct PrefsStore::Impl {
    std::string path;  // empty when the store lives in memory only
    Connection conn;
    ValueMap values;
    KeySet changed;             // keys to write (present in `values`) or delete at the next flush
    bool clearAll = false;      // delete every row first at the next flush
    bool flushFailing = false;  // so a failing disk is reported once, not once a frame

    const Value* Find(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }

    void MarkChanged(std::string_view key) {
        if (changed.find(key) == changed.end()) changed.emplace(key);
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
};

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrefsStore::~PrefsStore() {
    Flush();
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::make_unique<Impl>()));
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path, PrefsDurability durability) {
    auto impl = std::make_unique<Impl>();
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    Attempt first = Attach(path, durability, impl->conn, impl->values);
    if (first) {
        impl->path = path;
        return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
    }
    const char* memoryOnly = "preferences are kept in memory only and will not be saved";
    if (first.failure == Failure::Unusable && Exists(path)) {
        std::string aside = AsideName(path);
        if (std::string error = MoveAside(path, aside); !error.empty()) {
            Log::Error(Str("prefs: ", path, " is unusable (", first.reason, ") and cannot be moved aside (",
                           error, "); ", memoryOnly));
            return InMemory();
        }
        Attempt second = Attach(path, durability, impl->conn, impl->values);
        if (!second) {
            Log::Error(Str("prefs: ", path, " was unusable (", first.reason, ") and was moved to ", aside,
                           ", but a new file cannot be created (", second.reason, "); ", memoryOnly));
            return InMemory();
        }
        Log::Warning(Str("prefs: ", path, " was unusable (", first.reason, "); moved it to ", aside,
                         " and started with empty preferences"));
        impl->path = path;
        return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl)));
    }
    Log::Error(Str("prefs: cannot open ", path, " (", first.reason, "); ", memoryOnly));
    return InMemory();
}

std::string PrefsStore::CheckFile(const std::string& path) {
    if (!Exists(path)) return "the file does not exist";
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) return FromCode(rc, raw).reason;
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);
    if (Attempt a = CheckIntegrity(raw, true); !a) return a.reason;
    bool empty = false;
    if (Attempt a = CheckSchema(raw, &empty); !a) return a.reason;
    if (empty) return "the file holds no preferences table";
    ValueMap values;
    int malformed = 0;
    if (Attempt a = Load(raw, values, &malformed); !a) return a.reason;
    if (malformed > 0) return Str(malformed, " malformed entries");
    return {};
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
    if (s.conn.db && !s.WriteChanges()) {
        sqlite3* db = s.conn.db.get();
        std::string error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) Run(s.conn.rollback.get());
        if (!s.flushFailing) {
            Log::Error(Str("prefs: cannot save to ", s.path, " (", error, "); will retry every frame"));
            s.flushFailing = true;
        }
        return false;
    }
    s.changed.clear();
    s.clearAll = false;
    if (s.flushFailing) {
        Log::Info(Str("prefs: saving to ", s.path, " works again"));
        s.flushFailing = false;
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

}  // namespace engine
