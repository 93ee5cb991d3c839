/*
 * Puts the preferences store through real files in a temporary folder and then opens it again to
 * see what survived. A store answers reads from memory at once, queues changes, writes them on
 * Flush and writes the remainder when it is destroyed, so the tests use inner blocks or reset() to
 * close one store before the next looks at the same file. Damaged files, full or read-only disks,
 * a killed process and special files are covered too, with the captured log showing how often a
 * warning is given. The fixture undoes the process-wide clock, time zone and retry settings.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "support/SmallDisk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using Value = std::variant<int32_t, float, std::string>;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Set(PrefsStore& store, const std::string& key, const Value& value) {
    if (auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Checks the key holds exactly `expected` (floats bit for bit) and reads as the default as any other kind.
void ExpectHolds(const PrefsStore& store, const std::string& key, const Value& expected) {
    SCOPED_TRACE("key '" + key + "'");
    if (auto* i = std::get_if<int32_t>(&expected)) {
        EXPECT_EQ(store.Kind(key), PrefKind::Int);
        EXPECT_EQ(store.GetInt(key, -7), *i);
    } else {
        // -7 and "default" are values no test stores, so getting them back shows that a read as
        // the wrong kind is refused instead of converted, for example "42" read as an int.
        EXPECT_EQ(store.GetInt(key, -7), -7);
    }
    if (auto* f = std::get_if<float>(&expected)) {
        EXPECT_EQ(store.Kind(key), PrefKind::Float);
        // Compares bits, because NaN is not equal to itself and -0.0 equals 0.0; a plain
        // comparison would fail on the first and miss a lost sign on the second.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key, -7)), std::bit_cast<uint32_t>(*f));
    } else {
        EXPECT_EQ(store.GetFloat(key, -7), -7);
    }
    if (auto* s = std::get_if<std::string>(&expected)) {
        EXPECT_EQ(store.Kind(key), PrefKind::String);
        EXPECT_EQ(store.GetString(key, "default"), *s);
    } else {
        EXPECT_EQ(store.GetString(key, "default"), "default");
    }
    EXPECT_TRUE(store.HasKey(key));
}

// A fresh folder per test, removed afterwards; also puts back the clock and zone the tests pin.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "parkour-prefs-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string itself, so the folder's name can be read from
        // pattern only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.db").string();
    }
    void TearDown() override {
        // These settings are static and outlast the store, so a retry time of zero or a pinned
        // clock would otherwise carry over into the next test.
        PrefsStore::SetRetrySeconds(5);
        DateTime::SetWallClock(nullptr);
        DateTime::SetTimeZone(nullptr);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Files in the folder whose name holds `fragment`, sorted.
    std::vector<std::string> FilesWith(const std::string& fragment) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.find(fragment) != std::string::npos) names.push_back(name);
        }
        // Directory iteration has no fixed order; sorting lets a test compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Makes the moved-aside names predictable: 2024-05-06 07:08:09 local time.
    static void PinClock() {
        // Offset zero makes local time equal to the pinned one, which gives the suffix
        // 20240506-070809 that the tests spell out.
        DateTime::SetTimeZone(std::make_shared<FixedTimeZone>(0));
        DateTime::SetWallClock([] { return DateTime(2024, 5, 6, 7, 8, 9).Ticks(); });
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(PrefsStoreTest, EveryKindRoundTripsInMemoryAndAcrossReopen) {
    // The s suffix matters where there is a NUL: "a\0b"s has three characters, while the plain
    // literal would become just "a".
    const std::vector<std::pair<std::string, Value>> cases = {
        {"zero", 0},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"float.tenth", 0.1f},
        {"float.negative-zero", -0.0f},
        {"float.nan-payload", std::bit_cast<float>(uint32_t{0x7FC01234})},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"string.empty", ""s},
        {"string.looks-like-int", "42"s},
        {"string.looks-like-float", "3.50"s},
        {"string.utf8", "Kai \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC"s},
        {"string.nul", "a\0b"s},
        {"string.not-utf8", "\xFF\xFE\x80"s},
        {"string.long", std::string(100'000, 'x')},
        {"", 5},
        {"key with \"quotes\" and \\", 6},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", 7},
        {"key\0nul"s, 8},
    };
    {
        auto store = PrefsStore::Open(path_);
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& [key, value] : cases) Set(*store, key, value);
        // Read back once before the flush, from memory, and once more from a second store after
        // the block has closed the first.
        for (const auto& [key, value] : cases) ExpectHolds(*store, key, value);
        EXPECT_TRUE(store->Flush());
    }
    auto reopened = PrefsStore::Open(path_);
    EXPECT_EQ(reopened->KeyCount(), static_cast<int>(cases.size()));
    for (const auto& [key, value] : cases) ExpectHolds(*reopened, key, value);
    EXPECT_FALSE(reopened->HasKey("key"));  // the key with a NUL is not cut short
    EXPECT_EQ(reopened->Kind("missing"), PrefKind::None);
}

TEST_F(PrefsStoreTest, SettingAnotherKindReplacesTheValue) {
    {
        auto store = PrefsStore::Open(path_);
        store->SetInt("coin", 1);
        store->Flush();
        // The float replaces this string before the next flush, so the string itself need not
        // reach the file. A key count of 1 after reopening shows that the int saved earlier is
        // gone as well.
        store->SetString("coin", "many");
        ExpectHolds(*store, "coin", "many"s);
        store->SetFloat("coin", 2.5f);
        store->Flush();
    }
    auto reopened = PrefsStore::Open(path_);
    ExpectHolds(*reopened, "coin", 2.5f);
    EXPECT_EQ(reopened->KeyCount(), 1);
}

// Each row is one frame's calls on a store that already holds a=5 and z=9 on disk; after the
// flush the reopened store must hold exactly `after`.
TEST_F(PrefsStoreTest, ChangesWithinOneFrameLandInTheOrderMade) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> frame;
        std::map<std::string, Value> after;
    };
    const Case cases[] = {
        {"delete one", [](PrefsStore& s) { s.DeleteKey("a"); }, {{"z", 9}}},
        {"delete all", [](PrefsStore& s) { s.DeleteAll(); }, {}},
        {"set, then delete all",
         [](PrefsStore& s) {
             s.SetInt("b", 1);
             s.DeleteAll();
         },
         {}},
        {"delete all, then set",
         [](PrefsStore& s) {
             // Order decides here: the later set must outlive the wipe, so a=5 and z=9 end up as
             // a=2 alone. The row above sets first and wipes afterwards, and ends empty.
             s.DeleteAll();
             s.SetInt("a", 2);
         },
         {{"a", 2}}},
        {"delete, then set another kind",
         [](PrefsStore& s) {
             s.DeleteKey("a");
             s.SetString("a", "x");
         },
         {{"a", "x"s}, {"z", 9}}},
        {"set, then delete",
         [](PrefsStore& s) {
             s.SetInt("a", 6);
             s.SetInt("b", 7);
             s.DeleteKey("a");
             s.DeleteKey("b");
         },
         {{"z", 9}}},
        {"set back to the saved value",
         [](PrefsStore& s) {
             s.SetInt("a", 6);
             s.SetInt("a", 5);
         },
         {{"a", 5}, {"z", 9}}},
        {"delete a missing key", [](PrefsStore& s) { s.DeleteKey("nope"); }, {{"a", 5}, {"z", 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file lets each row begin with no saved keys.
        fs::remove(path_);
        {
            auto store = PrefsStore::Open(path_);
            store->SetInt("a", 5);
            store->SetInt("z", 9);
            store->Flush();
            c.frame(*store);
            EXPECT_TRUE(store->Flush());
            EXPECT_EQ(store->PendingChanges(), 0);
        }
        auto reopened = PrefsStore::Open(path_);
        // The count catches keys that should be gone; the loop over after looks only at keys that
        // should be there.
        EXPECT_EQ(reopened->KeyCount(), static_cast<int>(c.after.size()));
        for (const auto& [key, value] : c.after) ExpectHolds(*reopened, key, value);
    }
}

TEST_F(PrefsStoreTest, ClosingWritesWhatIsStillQueued) {
    {
        auto store = PrefsStore::Open(path_);
        store->SetInt("coin", 50);
        EXPECT_EQ(store->PendingChanges(), 1);
    }
    EXPECT_EQ(PrefsStore::Open(path_)->GetInt("coin"), 50);
}

TEST_F(PrefsStoreTest, DumpListsEveryKeySortedWithItsKind) {
    auto store = PrefsStore::InMemory();
    store->SetString("name", "Kai \"K\"\n");
    store->SetInt("coin", 50);
    store->SetFloat("speed", 1.5f);
    store->SetFloat("whole", 3.0f);
    store->SetFloat("tenth", 0.1f);
    // JSON has no number for NaN, so it is written as the string "nan" under the kind float. 3.0
    // keeps its decimal point and 0.1 is printed short, not as the longer value the float really
    // holds.
    store->SetFloat("broken", std::nanf(""));
    EXPECT_EQ(store->DumpJson(),
              R"({"broken":{"kind":"float","value":"nan"},"coin":{"kind":"int","value":50},)"
              R"("name":{"kind":"string","value":"Kai \"K\"\n"},"speed":{"kind":"float","value":1.5},)"
              R"("tenth":{"kind":"float","value":0.1},"whole":{"kind":"float","value":3.0}})");
    EXPECT_EQ(PrefsStore::InMemory()->DumpJson(), "{}");
}

TEST_F(PrefsStoreTest, DumpIsValidJsonWhateverTheBytes) {
    auto store = PrefsStore::InMemory();
    const std::string strings[] = {"\x01\x1F\x7F"s, "tab\there"s,    "a\0b"s,
                                   "\xC3\x28"s,     "\xED\xA0\x80"s, "\xF0\x9F\x8F\x83 runner"s,
                                   "\xE2\x82"s,     "caf\xC3\xA9"s};
    for (size_t i = 0; i < std::size(strings); ++i) store->SetString(Str("s", i), strings[i]);
    store->SetString("\xFF key", "v");

    nlohmann::json dump = nlohmann::json::parse(store->DumpJson());  // throws on invalid JSON or UTF-8
    // One more than the array, for the key that starts with an invalid byte; keys have to be
    // repaired like values, or parse would throw.
    EXPECT_EQ(dump.size(), std::size(strings) + 1);
    EXPECT_EQ(dump["s1"]["value"], "tab\there");
    EXPECT_EQ(dump["s2"]["value"], "a\0b"s);
    EXPECT_EQ(dump["s5"]["value"], "\xF0\x9F\x8F\x83 runner");
    EXPECT_EQ(dump["s7"]["value"], "caf\xC3\xA9");
    EXPECT_EQ(dump["s3"]["value"], "\xEF\xBF\xBD(");  // a broken sequence becomes U+FFFD
}

// The child opens the store and plays frames as fast as it can: every frame sets a few values and
// drops an old one, flushes, then reports the frame over the pipe. It runs until killed.
[[noreturn]] void PlayFramesUntilKilled(const std::string& path, int reportFd) {
    auto store = PrefsStore::Open(path);
    for (int frame = 0; frame < 1'000'000; ++frame) {
        store->SetInt("frame", frame);
        store->SetInt(Str("f", frame, ".i"), frame);
        store->SetFloat(Str("f", frame, ".x"), static_cast<float>(frame) * 0.25f);
        store->SetString(Str("f", frame, ".s"), std::string(200, static_cast<char>('a' + frame % 26)));
        if (frame >= 10) store->DeleteKey(Str("f", frame - 10, ".s"));
        // Flush comes before the report, so a frame number in the pipe stands for a frame already
        // flushed. _exit ends the child without running the exit handlers it inherited from the
        // test program.
        if (!store->Flush()) _exit(2);
        if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(3);
    }
    _exit(0);
}

TEST_F(PrefsStoreTest, KillingTheProcessNeverLosesAFlushedFrame) {
    std::mt19937 random(20240506);
    const int killAfterMicroseconds[] = {1'000, 20'000, 60'000, 150'000, 400'000};
    for (int round = 0; round < static_cast<int>(std::size(killAfterMicroseconds)); ++round) {
        int delay = killAfterMicroseconds[round] + std::uniform_int_distribution<int>(0, 5'000)(random);
        SCOPED_TRACE(Str("kill after ", delay, " us"));
        std::string path = (dir_ / Str("kill-", round, ".db")).string();

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Does not return, so the child can't run on into the parent's half of the test.
            PlayFramesUntilKilled(path, fds[1]);
        }
        // The parent must give up its write end: while a copy is open, the read loop below would
        // wait for more instead of seeing the end of the pipe.
        close(fds[1]);
        usleep(static_cast<useconds_t>(delay));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << status;
        int lastReported = -1;
        // Reads what the pipe still holds after the child's death and keeps the last number; -1
        // means that no frame was reported.
        for (int frame; read(fds[0], &frame, sizeof frame) == sizeof frame;) lastReported = frame;
        close(fds[0]);

        // With nothing reported the child may have been killed before the file was complete, so
        // the file is checked only after a reported frame.
        if (lastReported >= 0) {
            EXPECT_EQ(PrefsStore::CheckFile(path), "");
        }
        LogCapture log;
        auto store = PrefsStore::Open(path);
        EXPECT_EQ(log.Problems(), 0);
        ASSERT_TRUE(store->IsPersistent());
        // The frame flushed just before the kill may be on disk without having been reported.
        int last = store->GetInt("frame", -1);
        EXPECT_GE(last, lastReported);
        // The child reports frame n before it starts n + 1, so at most one flushed frame can be
        // unreported.
        EXPECT_LE(last, lastReported + 1);
        for (int frame = 0; frame <= last; ++frame) {
            ASSERT_EQ(store->GetInt(Str("f", frame, ".i"), -1), frame) << "frame " << frame;
            ASSERT_EQ(store->GetFloat(Str("f", frame, ".x"), -1), static_cast<float>(frame) * 0.25f);
            // Frame f + 10 is the one that drops this string: with last = 25, frames 0 to 15 have
            // lost theirs and 16 to 25 still have it.
            bool dropped = frame + 10 <= last;
            ASSERT_EQ(store->HasKey(Str("f", frame, ".s")), !dropped) << "frame " << frame;
        }
        // No trace of the frame under way may show: a frame's changes land together or not at all.
        EXPECT_FALSE(store->HasKey(Str("f", last + 1, ".i")));
        EXPECT_TRUE(FilesWith(".corrupt-").empty());
    }
}

// Chunks of a 1024-byte database holding one table and nothing else, made with
// `sqlite3 x.db "PRAGMA page_size=512; CREATE TABLE <table>;"`; every other byte is zero.
std::string SmallDatabase(const std::vector<std::pair<size_t, std::string>>& hexChunks) {
    std::string bytes(1024, '\0');
    for (const auto& [offset, hex] : hexChunks) {
        // Two hex digits make one byte, so digits i and i + 1 go to offset + i / 2: the chunk {59,
        // "01"} sets byte 59 to 1. Chunks need an even number of digits and have to fit in the
        // 1024 bytes.
        for (size_t i = 0; i < hex.size(); i += 2)
            bytes[offset + i / 2] = static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string ScoresDatabase() {  // CREATE TABLE scores(name TEXT, best REAL)
    return SmallDatabase({
        {0, "53514c69746520666f726d617420330002000101004020200000000100000002"},
        {43, "0100000004"},
        {59, "01"},
        {95, "01002e63010d0000000101bd0001bd"},
        {445,
         "410106171919015f7461626c6573636f72657373636f72657302435245415445205441424c452073636f726573"
         "286e616d6520544558542c2062657374205245414c290d0000000002"},
    });
}

// A readable database whose table is called prefs but was not made by the store, so that name is
// not enough for a file to be accepted.
std::string ForeignPrefsDatabase() {  // CREATE TABLE prefs(name TEXT, data BLOB)
    return SmallDatabase({
        {0, "53514c69746520666f726d617420330002000101004020200000000100000002"},
        {43, "0100000004"},
        {59, "01"},
        {95, "01002e63010d0000000101c00001c0"},
        {448,
         "3e0106171717015d7461626c657072656673707265667302435245415445205441424c45207072656673286e616d"
         "6520544558542c206461746120424c4f42290d0000000002"},
    });
}

// A real store file of about 40 KB, closed cleanly.
std::string SavedStoreBytes(const fs::path& scratch) {
    {
        // The inner block closes the store, so the file is complete before it is read; 300 values
        // of 100 bytes make 30,000 bytes before any overhead. The file stays at scratch
        // afterwards.
        auto store = PrefsStore::Open(scratch.string());
        for (int i = 0; i < 300; ++i) store->SetString(Str("key", i), std::string(100, 'v'));
    }
    return ReadBytes(scratch);
}

TEST_F(PrefsStoreTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    std::mt19937 random(7);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string saved = SavedStoreBytes(dir_ / "scratch.db");
    // The cuts below, at half the size and at 4096 + 100 bytes, need a file well longer than that
    // to remove anything.
    ASSERT_GT(saved.size(), 16'000u);
    fs::remove(dir_ / "scratch.db");

    const std::pair<const char*, std::string> cases[] = {
        {"random bytes", noise},
        {"text file", "coin=50\nname=Kai\n"},
        {"database cut in half", saved.substr(0, saved.size() / 2)},
        {"database cut after its first page", saved.substr(0, 4096 + 100)},
        {"database cut inside its header", saved.substr(0, 60)},
        {"another program's database", ScoresDatabase()},
        {"another program's prefs table", ForeignPrefsDatabase()},
    };
    PinClock();
    const std::string aside = path_ + ".corrupt-20240506-070809";
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        WriteBytes(path_, bytes);
        EXPECT_NE(PrefsStore::CheckFile(path_), "");

        LogCapture log;
        auto store = PrefsStore::Open(path_);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->KeyCount(), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        // The name of the moved file starts with the same path, so the space is needed to match
        // the path itself in the message.
        EXPECT_TRUE(log.Contains(path_ + " "));
        EXPECT_TRUE(log.Contains(aside));
        EXPECT_TRUE(ReadBytes(aside) == bytes);

        store->SetInt("coin", 50);
        store->Flush();
        store.reset();
        EXPECT_EQ(PrefsStore::CheckFile(path_), "");
        EXPECT_EQ(PrefsStore::Open(path_)->GetInt("coin"), 50);

        // With the clock pinned, a file left under this name would make the next row's get a -2 at
        // its end.
        fs::remove(aside);
        fs::remove(path_);
    }
}

TEST_F(PrefsStoreTest, AsideNamesNeverOverwriteAnEarlierOne) {
    PinClock();
    for (const char* bytes : {"first", "second", "third"}) {
        WriteBytes(path_, bytes);
        // The temporary store is gone at the end of the statement, so the file is free to be
        // overwritten with the next bytes, all within the same pinned second.
        PrefsStore::Open(path_);
    }
    const std::string base = "prefs.db.corrupt-20240506-070809";
    EXPECT_EQ(FilesWith(".corrupt-"), (std::vector<std::string>{base, base + "-2", base + "-3"}));
    EXPECT_EQ(ReadBytes(dir_ / base), "first");
    EXPECT_EQ(ReadBytes(dir_ / (base + "-3")), "third");
}

// A crash can leave a write-ahead log beside the file. When the file is damaged, its log belongs
// with it, and what still reads through both (the newest values too) is carried into the fresh
// store before it goes aside.
TEST_F(PrefsStoreTest, DamagedStoreGivesUpEveryRowThatStillReadsBeforeGoingAside) {
    PinClock();
    const std::string aside = path_ + ".corrupt-20240506-070809";
    // Called for the file it leaves at path_; the returned bytes are not needed.
    SavedStoreBytes(path_);
    std::string wal;
    {
        auto store = PrefsStore::Open(path_);
        store->SetString("key7", "newest value");
        store->Flush();
        // The log has to be copied while the store is open, since SQLite folds it into the main
        // file and deletes it when the last connection closes.
        wal = ReadBytes(path_ + "-wal");
    }
    ASSERT_NE(wal.find("newest value"), std::string::npos);
    std::string damaged = ReadBytes(path_);
    // Overwrites all but the first 8192 and the last 4096 bytes, so some rows still read and
    // others are lost; that is why the count must fall between 0 and 300.
    std::fill(damaged.begin() + 8192, damaged.end() - 4096, 'x');
    WriteBytes(path_, damaged);
    WriteBytes(path_ + "-wal", wal);

    LogCapture log;
    auto store = PrefsStore::Open(path_);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->SaveProblem(), "");
    int recovered = store->KeyCount();
    EXPECT_GT(recovered, 0);
    EXPECT_LT(recovered, 300);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(Str("recovered ", recovered, " saved values")));
    for (int i = 0; i < 300; ++i) {
        std::string key = Str("key", i);
        if (store->HasKey(key)) {
            // Which keys survive is left open, but one that does must have its full value, and
            // key7 must have the newer one from the log.
            EXPECT_EQ(store->GetString(key), i == 7 ? "newest value" : std::string(100, 'v'));
        }
    }
    // The newest value may sit in either of the two files moved aside, so they are searched
    // together.
    std::string kept = ReadBytes(aside) + ReadBytes(aside + "-wal");
    EXPECT_NE(kept.find("newest value"), std::string::npos);
    store.reset();
    EXPECT_EQ(PrefsStore::CheckFile(path_), "");
    EXPECT_EQ(PrefsStore::Open(path_)->KeyCount(), recovered);
}

// Where the file cannot be made, changes are kept and saved once it can.
TEST_F(PrefsStoreTest, UnwritableLocationKeepsChangesAndSavesThemOnceItCan) {
    // No waiting between attempts, so each Flush below tries the disk again.
    PrefsStore::SetRetrySeconds(0);
    // A plain file in the folder's place makes the path impossible to create, whatever the user's
    // rights, and is easy to lift later.
    WriteBytes(dir_ / "file", "not a folder");
    std::string path = (dir_ / "file" / "prefs.db").string();

    LogCapture log;
    auto store = PrefsStore::Open(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_NE(store->SaveProblem(), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains(path));

    store->SetInt("coin", 3);
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("coin"), 3);
    // Failed flushes keep the change queued, and one key set once counts as one however often the
    // flush is tried.
    EXPECT_EQ(store->PendingChanges(), 1);
    EXPECT_EQ(log.Lines().size(), 1u) << "a failing disk is reported once";
    EXPECT_EQ(ReadBytes(dir_ / "file"), "not a folder");

    fs::remove(dir_ / "file");
    fs::create_directories(dir_ / "file");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_TRUE(log.Contains("works again"));
    store.reset();
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("coin"), 3);
}

TEST_F(PrefsStoreTest, OpenCreatesMissingFolders) {
    std::string path = (dir_ / "a" / "b" / "prefs.db").string();
    // The store is destroyed at the end of the statement, which writes the value before the next
    // line opens the file.
    PrefsStore::Open(path)->SetInt("coin", 1);
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("coin"), 1);
}

// A store with `count` saved values on the small disk, closed cleanly.
void SaveValues(const std::string& path, int count) {
    // Saves count + 1 values, as coin comes on top of the numbered keys; a count of 50 gives the
    // 51 that the read-only test looks for in the log.
    auto store = PrefsStore::Open(path);
    for (int i = 0; i < count; ++i) store->SetString(Str("key", i), std::string(200, 'a' + i % 26));
    store->SetInt("coin", 1234);
}

void ExpectValues(const PrefsStore& store, int count) {
    EXPECT_EQ(store.GetInt("coin"), 1234);
    int wrong = 0;
    for (int i = 0; i < count; ++i) wrong += store.GetString(Str("key", i)) != std::string(200, 'a' + i % 26);
    EXPECT_EQ(wrong, 0);
}

// A full disk is not damage: the store stays as it is, the game goes on from memory, and what
// waited is saved as soon as there is room again, whether the disk filled before or during play.
TEST_F(PrefsStoreTest, FullDiskKeepsTheStoreAndSavesWhenSpaceReturns) {
    SmallDisk disk((dir_ / "disk").string(), 1 << 20);
    if (!disk.Ready()) GTEST_SKIP() << disk.Why();
    PrefsStore::SetRetrySeconds(0);
    const std::string news(200, 'n');
    const std::string path = disk.Folder() + "/prefs.db";
    for (bool fullAtStart : {true, false}) {
        SCOPED_TRACE(fullAtStart ? "full before the store opens" : "full while playing");
        SaveValues(path, 100);
        if (fullAtStart) disk.Fill();
        LogCapture log;
        auto store = PrefsStore::Open(path);
        ExpectValues(*store, 100);
        if (!fullAtStart) disk.Fill();
        bool failed = false;
        for (int frame = 0; frame < 200; ++frame) {
            store->SetString(Str("new", frame), news);
            // Flush stands on the left so that it runs in every frame; the other way round, ||
            // would skip it after the first failure.
            failed = !store->Flush() || failed;
        }
        EXPECT_TRUE(failed);
        EXPECT_NE(store->SaveProblem(), "");
        EXPECT_EQ(log.Count("prefs: "), 1) << "one warning for the whole time the disk is full";
        EXPECT_EQ(log.Problems(), 1);
        ExpectValues(*store, 100);
        EXPECT_EQ(store->GetString("new199"), news);
        EXPECT_FALSE(fs::exists(fs::path(disk.Folder()) / "prefs.db.corrupt-"s)) << "never set aside";
        for (const auto& entry : fs::directory_iterator(disk.Folder())) {
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
        }

        disk.Free();
        // One flush has to write the whole backlog, which the first and last of the new keys show
        // after reopening.
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->SaveProblem(), "");
        EXPECT_TRUE(log.Contains("works again"));
        store.reset();
        EXPECT_EQ(PrefsStore::CheckFile(path), "");
        auto reopened = PrefsStore::Open(path);
        ExpectValues(*reopened, 100);
        EXPECT_EQ(reopened->GetString("new0"), news);
        EXPECT_EQ(reopened->GetString("new199"), news);
        reopened.reset();
        fs::remove(path);
    }
}

// A save on a read-only disk (or a read-only file) is played from, never shown as empty, and
// `prefs dump` prints it.
TEST_F(PrefsStoreTest, ReadOnlyStoreIsPlayedFromItsSavedValues) {
    SmallDisk disk((dir_ / "disk").string(), 512 << 10);
    // Permission bits don't stop root, so root needs a disk that is itself read-only; other users
    // get by with permissions on the file and its folder.
    const bool root = geteuid() == 0;
    if (root && !disk.Ready()) GTEST_SKIP() << disk.Why();
    const std::string folder = root ? disk.Folder() : (dir_ / "disk").string();
    const std::string path = folder + "/prefs.db";
    SaveValues(path, 50);
    const std::string before = ReadBytes(path);
    if (root) {
        ASSERT_TRUE(disk.SetReadOnly(true));
    } else {
        fs::permissions(path, fs::perms::owner_read);
        // Without write permission on the folder nothing can be created beside the file either,
        // such as a log.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }

    LogCapture log;
    auto store = PrefsStore::Open(path);
    ExpectValues(*store, 50);
    EXPECT_NE(store->SaveProblem(), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("playing from its 51 saved values"));
    store->SetInt("coin", 99);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("coin"), 99);
    store.reset();

    std::ostringstream out, errors;
    EXPECT_EQ(PrefsStore::DumpFile(path, out, errors), 0) << errors.str();
    // Dumped from the file, so the 1234 saved earlier shows and not the 99 that stayed in memory.
    EXPECT_NE(out.str().find(R"("coin":{"kind":"int","value":1234})"), std::string::npos);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FilesWith(".corrupt-"), std::vector<std::string>{});
    if (root) {
        disk.SetReadOnly(false);
    } else {
        // The folder needs its write permission back, or the teardown could not delete the file in
        // it.
        fs::permissions(folder, fs::perms::owner_all);
    }
}

// Where the store should be, a folder, a FIFO or a device is refused at once, without blocking
// and without being touched; the game plays on from memory.
TEST_F(PrefsStoreTest, SpecialFileWhereTheStoreShouldBeIsLeftAlone) {
    // Opening a FIFO can wait for a partner and reading /dev/zero has no end, so the kind of file
    // has to be found out before it is read like a store.
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"folder", [](const std::string& p) { fs::create_directories(p); }},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        make(path_);
        LogCapture log;
        auto store = PrefsStore::Open(path_);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_NE(store->SaveProblem(), "");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_TRUE(log.Contains(Str(path_, " is a ",
                                     what == "folder"s ? "folder"
                                     : what == "FIFO"s ? "FIFO"
                                                       : "device")));
        store->SetInt("coin", 5);
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(store->GetInt("coin"), 5);
        store.reset();
        EXPECT_NE(PrefsStore::CheckFile(path_), "");
        std::ostringstream out, errors;
        EXPECT_EQ(PrefsStore::DumpFile(path_, out, errors), 1);
        // symlink_status looks at the link and not at its target, so the device row checks that
        // the link is still there.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path_)));
        EXPECT_EQ(FilesWith(".corrupt-"), std::vector<std::string>{});
        fs::remove(path_);
    }
}

// `prefs dump` reports what it finds and changes nothing: no folder made, nothing set aside.
TEST_F(PrefsStoreTest, DumpChangesNothing) {
    std::ostringstream out, errors;
    std::string missing = (dir_ / "nothing" / "prefs.db").string();
    // A file that isn't there counts as an empty store: result 0 and an empty object.
    EXPECT_EQ(PrefsStore::DumpFile(missing, out, errors), 0);
    EXPECT_EQ(out.str(), "{}\n");
    EXPECT_FALSE(fs::exists(dir_ / "nothing"));

    SavedStoreBytes(path_);
    std::string damaged = ReadBytes(path_);
    std::fill(damaged.begin() + 8192, damaged.end() - 4096, 'x');
    WriteBytes(path_, damaged);
    out.str("");
    errors.str("");
    // The result is 1 for damage, yet the rows that still read are printed as valid JSON.
    EXPECT_EQ(PrefsStore::DumpFile(path_, out, errors), 1);
    EXPECT_NE(errors.str().find("damaged"), std::string::npos);
    nlohmann::json shown = nlohmann::json::parse(out.str());
    EXPECT_GT(shown.size(), 0u);
    EXPECT_LT(shown.size(), 300u);
    EXPECT_EQ(ReadBytes(path_), damaged);
    // Searching for prefs.db would also turn up a log or a moved-aside copy, as their names begin
    // with it.
    EXPECT_EQ(FilesWith("prefs.db"), std::vector<std::string>{"prefs.db"});
}

// A value too long to be the game's (a planted 200 MB row) never reaches it.
TEST_F(PrefsStoreTest, OverlongValuesNeverEnterTheStore) {
    const std::string huge(PrefsStore::MaxValueBytes + 1, 'h');
    {
        LogCapture log;
        auto store = PrefsStore::Open(path_);
        store->SetString("name", "Kai");
        // One byte over the limit: the call is refused with one logged problem and the earlier
        // value stays.
        store->SetString("name", huge);
        EXPECT_EQ(store->GetString("name"), "Kai");
        EXPECT_EQ(log.Problems(), 1);
    }
    {
        // Planted behind the store's back, the way another program could.
        auto store = PrefsStore::Open(path_);
        // A value of exactly the limit is still accepted.
        store->SetString("other", std::string(PrefsStore::MaxValueBytes, 'o'));
    }
    std::string bytes = ReadBytes(path_);
    // Looks for a run of 1000, since a long value is split over database pages and does not lie in
    // the file in one piece.
    ASSERT_NE(bytes.find(std::string(1000, 'o')), std::string::npos);
    LogCapture log;
    auto store = PrefsStore::Open(path_);
    EXPECT_EQ(store->GetString("other").size(), PrefsStore::MaxValueBytes);
    EXPECT_EQ(store->GetString("name"), "Kai");
}

}  // namespace
}  // namespace engine
