#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The kind of value a key holds; None when the key is absent.
enum class PrefKind { None, Int, Float, String };

// How far a flushed change is guaranteed to survive.
enum class PrefsDurability {
    // Survives the process being killed at any moment; a power cut may lose the last flushes, never
    // the file. No fsync per flush. The default: what a phone game meets in practice.
    ProcessKill,
    // Also survives a power cut: one fsync per flush.
    PowerLoss,
};

// The player's saved key-value data: 32-bit ints, 32-bit floats and strings under string keys, in
// one SQLite file. A key holds one kind at a time; reading it as another kind gives the default.
//
// Reads come from memory (everything is loaded at open). Writes change memory at once and are
// queued; Flush() writes the queue in one transaction, so a flush is all-or-nothing on disk. The
// application calls Flush() at the end of every frame. Used from the main thread only; one store
// per file per process.
class PrefsStore {
public:
    // Opens or creates the store at `path`, creating its folder if needed. Never fails: a corrupt,
    // unreadable or foreign file is moved aside to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time)
    // and a fresh store is created, with one warning in the log; when no file can be used at all
    // the store lives in memory only (IsPersistent() is false), with one error in the log.
    static std::unique_ptr<PrefsStore> Open(const std::string& path,
                                            PrefsDurability durability = PrefsDurability::ProcessKill);
    // A store that is never saved (tools, tests).
    static std::unique_ptr<PrefsStore> InMemory();
    // Runs SQLite's full integrity check and our schema check on the file at `path` without
    // changing it; returns an empty string when it is a sound store, otherwise what is wrong.
    static std::string CheckFile(const std::string& path);

    // Flushes what is queued, then closes the file.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    // Strings may hold any bytes, including '\0'.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    PrefKind Kind(std::string_view key) const;
    int KeyCount() const;

    // Each Set replaces whatever the key held, of any kind.
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);  // stored bit for bit (NaN, -0 included)
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the queued changes in one transaction; does nothing when none are queued. Returns
    // false when the write failed: the changes stay queued for the next flush, and the failure is
    // logged once until a flush succeeds again. An in-memory store drops the queue and returns true.
    bool Flush();
    // Changes waiting for the next flush: one per key set or deleted, plus one for a DeleteAll.
    int PendingChanges() const;

    // Every key with its kind and value, sorted by key (bytewise):
    // {"coin":{"kind":"int","value":50},"name":{"kind":"string","value":"Kai"}}. Floats are written
    // in their shortest exact form, NaN and infinities as the strings "nan", "inf" and "-inf";
    // bytes that are not UTF-8 are written as U+FFFD.
    std::string DumpJson() const;

    // The file behind the store; empty for an in-memory store.
    const std::string& Path() const;
    bool IsPersistent() const;

private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
