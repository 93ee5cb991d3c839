#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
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
    // Opens or creates the store at `path`, creating its folder if needed. Never fails, and logs
    // one warning whenever it cannot simply use the file:
    // - A damaged file (it fails SQLite's check) gives up every row that still reads into a fresh
    //   store; a foreign file (another program's, an unknown format) gives up nothing. Either is
    //   then moved aside to "<path>.corrupt-YYYYMMDD-HHMMSS" (local time).
    // - A file that cannot be written (full disk, read-only folder or file, I/O error) is left as it
    //   is and read without writing to it: the game plays from its saved values, changes are kept
    //   in memory, and saving is tried again every few seconds (SaveProblem() says why until then).
    // - Anything but a regular file at `path` (a folder, a FIFO, a device) is never opened: the
    //   store lives in memory for the run, and SaveProblem() says so.
    static std::unique_ptr<PrefsStore> Open(const std::string& path,
                                            PrefsDurability durability = PrefsDurability::ProcessKill);
    // A store that is never saved (tools, tests).
    static std::unique_ptr<PrefsStore> InMemory();
    // How long saving waits after a failure before trying the disk again [s] (default 5; 0 in tests).
    static void SetRetrySeconds(double seconds);
    // Runs SQLite's full integrity check and our schema check on the file at `path` without
    // changing it; returns an empty string when it is a sound store, otherwise what is wrong.
    static std::string CheckFile(const std::string& path);
    // Prints DumpJson() of the file at `path` to `out` without changing anything (no folder is made,
    // nothing is moved aside, nothing is written). Returns 0 for a sound file or none at all ("{}"),
    // 1 for a damaged one (the values that still read are printed and `errors` says what is wrong)
    // and for what cannot be read.
    static int DumpFile(const std::string& path, std::ostream& out, std::ostream& errors);

    // The longest string value the store keeps [bytes]: a longer one is refused when set (logged
    // once) and skipped when found in a file, so a planted 200 MB row never reaches the game.
    static constexpr size_t MaxValueBytes = 1u << 20;

    // Flushes what is queued, then closes the file.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    // Strings may hold any bytes, including '\0', up to MaxValueBytes.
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
    // false when they did not reach the file: they stay queued, the failure is logged once (and
    // once more when saving works again), and while it lasts a flush tries the disk again only
    // every few seconds. A store that is in memory by design drops the queue and returns true.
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
    // True while the store has its file open for writing.
    bool IsPersistent() const;
    // Why progress is not being saved right now ("" while it is, and for a store in memory by
    // design): for the player's notice that progress cannot be saved.
    const std::string& SaveProblem() const;

private:
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
