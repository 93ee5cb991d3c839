/*
 * Feeds oversized, deeply nested, out-of-range and non-regular input to the settings loader and
 * the JSON record reader. Settings are judged in two grades: some input costs the whole file, some
 * only the entry at fault, and either way one problem is logged. For a record the reader returns
 * false, logs nothing and leaves the defaults that are checked here.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "support/TestWorld.h"

// The settings file and saved values (records stored as JSON text) through their real readers:
// past any limit, one line (settings) or a refusal (saved values), never a crash or a hang.

using namespace engine;
using testing_support::TempDir;

namespace {

struct Saved {
    float speed = 1;
    std::string name = "Kai";
    std::vector<int> marks;
    void Fields(FieldVisitor& v) {
        v("speed", speed);
        v("name", name);
        v("marks", marks);
    }
};

// Deep(2) is "[[]]". At 100000 levels, a reader that calls itself for each level without a limit
// could run out of stack.
std::string Deep(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(OutsideInputTest, SettingsFilePastTheLimitsIsIgnoredWithOneLine) {
    TempDir dir;
    const std::string path = dir.File("settings.json");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* expected;
        // True when the whole file is dropped; false when just the named entry is, and "kept" must
        // then still be readable.
        bool fileIgnored;
    } cases[] = {
        {"nested", [&] { dir.Write("settings.json", R"({"a": )" + Deep(100000) + "}"); },
         "nested deeper than", true},
        {"number beyond a double", [&] { dir.Write("settings.json", R"({"n": 1e400, "kept": "yes"})"); },
         "'n' is a number out of range", false},
        {"huge", [&] { dir.Write("settings.json", R"({"s": ")" + std::string(2 << 20, 's') + R"("})"); },
         "more than the 1024 KB limit", true},
        {"long value",
         [&] { dir.Write("settings.json", R"({"s": ")" + std::string(20000, 's') + R"(", "kept": "yes"})"); },
         "'s' is too long", false},
        {"folder", [&] { std::filesystem::create_directories(path); }, "is a folder, not a regular file",
         true},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is a FIFO, not a regular file", true},
        {"device", [&] { std::filesystem::create_symlink("/dev/zero", path); },
         "is a device, not a regular file", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a file, a folder, a FIFO or a link here. remove_all takes
        // any of them, and removes a link without touching its target.
        std::filesystem::remove_all(path);
        c.make();
        // Without this, a "kept" from an earlier case could pass for one loaded now.
        Settings::Clear();
        LogCapture log;
        EXPECT_EQ(Settings::LoadFile(path), !c.fileIgnored);
        EXPECT_EQ(log.Problems(), 1);
        EXPECT_EQ(log.Count(c.expected), 1)
            << (log.Lines().empty() ? "(nothing logged)" : log.Lines()[0].text);
        if (!c.fileIgnored) {
            EXPECT_EQ(Settings::Get("kept", ""), "yes");
        }
    }
    // Numbers that become counts and ids are checked against their range where they are read.
    Settings::Set("batch", "1e300");
    // A value outside 1 to 10000 yields the default of 50; it is not clamped to 10000.
    EXPECT_EQ(Settings::GetNumber("batch", 50, 1, 10000), 50);
    Settings::Set("batch", "inf");
    EXPECT_EQ(Settings::GetNumber("batch", 50), 50);
    Settings::Clear();
}

TEST(OutsideInputTest, SavedValuesPastTheLimitsAreRefused) {
    // 1e300 fits a double but not the float field it is meant for, so it has to be caught
    // separately from 1e400, which fits neither.
    const std::pair<const char*, std::string> cases[] = {
        {"nested", R"({"marks": )" + Deep(100000) + "}"},
        {"number beyond a double", R"({"speed": 1e400})"},
        {"number beyond a float", R"({"speed": 1e300})"},
        {"long string", R"({"name": ")" + std::string(20000, 'n') + R"("})"},
        {"huge", R"({"name": ")" + std::string(17 << 20, 'n') + R"("})"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        Saved saved;
        LogCapture log;
        EXPECT_FALSE(FromJson(text, saved));
        EXPECT_EQ(saved.name, "Kai");
        EXPECT_EQ(saved.speed, 1);
        EXPECT_EQ(log.Problems(), 0) << "saved values are checked by their callers";
    }
}

}  // namespace
