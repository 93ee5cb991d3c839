/*
 * Checks what happens to colour tags in log lines: they are removed for captures and files, turned
 * into escape sequences for a terminal, and left as text when malformed. A table tries both
 * conversions directly, then one line is logged to a file and a capture together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "support/TestWorld.h"

namespace {

TEST(LogTest, ColourTagsArePlainInCapturesAndFilesAndColoursOnATerminal) {
    struct Case {
        const char* line;
        const char* plain;
        const char* terminal;
    };
    // The hex pairs become decimal numbers, FF00FF giving 255;0;255. With eight digits the last
    // pair is dropped, so 00ff0080 gives 0;255;0.
    const Case cases[] = {
        {"<color=#FF00FF>[Ad Manager] InitAds</color>", "[Ad Manager] InitAds",
         "\x1b[38;2;255;0;255m[Ad Manager] InitAds\x1b[0m"},
        {"a <color=#00ff0080>b</color> c", "a b c", "a \x1b[38;2;0;255;0mb\x1b[0m c"},
        // Not colour tags: left as written.
        {"<color=#12>x", "<color=#12>x", "<color=#12>x"},
        {"<color=#GG0000>x", "<color=#GG0000>x", "<color=#GG0000>x"},
        {"1 < 2 <b>bold</b>", "1 < 2 <b>bold</b>", "1 < 2 <b>bold</b>"},
        {"<color=#FFFFFF", "<color=#FFFFFF", "<color=#FFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(engine::Log::PlainText(c.line), c.plain);
        EXPECT_EQ(engine::Log::TerminalText(c.line), c.terminal);
    }

    testing_support::TempDir dir;
    ASSERT_TRUE(engine::Log::SetFile(dir.File("run.log")));
    engine::LogCapture capture;
    engine::Log::Info("<color=#00FF00>[EventLogger] LogEvent: reach_room</color>");
    engine::Log::SetFile("");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "[EventLogger] LogEvent: reach_room");
    std::ifstream in(dir.File("run.log"));
    std::stringstream text;
    text << in.rdbuf();
    // The level prefix belongs to the file's line; the captured text has none.
    EXPECT_EQ(text.str(), "[info] [EventLogger] LogEvent: reach_room\n");
}

}  // namespace
