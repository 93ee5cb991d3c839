/*
 * Exercises call timers, random picks, coloured logging and analytics buffering without real time
 * passing. The timer test steps an engine::Runtime by hand, so due times follow from the frames
 * run, while the random tests use fixed seeds and wide bounds. The log listeners and the analytics
 * sink are static state shared with other tests, so a test that installs one removes it before its
 * captured locals go away.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Runtime.h"
#include "game/util/Caller.h"
#include "game/util/DelayCaller.h"
#include "game/util/FrameDelayer.h"
#include "game/util/GameAnalytics.h"
#include "game/util/KeloLogger.h"
#include "game/util/ListExtension.h"
#include "game/util/RandomDelayCaller.h"
#include "game/util/RandomExtension.h"

using namespace KeloExtension;

namespace {

TEST(TimersTest, CallersFireWhenTheGameClockPassesTheirTime) {
    engine::Runtime runtime;
    Caller caller;
    DelayCaller delay(1.0f);
    EXPECT_FALSE(caller.Call());  // the clock has not passed 0 yet
    EXPECT_FALSE(delay.Call());
    runtime.Frames(1, 0.1);
    EXPECT_TRUE(caller.Call());
    EXPECT_TRUE(caller.Call());  // the base never re-arms
    EXPECT_TRUE(delay.Call());
    // The successful call at 0.1 s re-armed the delay from that moment, so it is next due at 1.1
    // s. Ten more frames land on 1.1 and fail the strict comparison; the eleventh reaches 1.2 and
    // passes.
    EXPECT_NEAR(delay.GetTimeLeft(), 1.0f, 1e-4f);
    runtime.Frames(10, 0.1);  // exactly one second later: not yet past
    EXPECT_FALSE(delay.Call());
    runtime.Frames(1, 0.1);
    EXPECT_TRUE(delay.Call());

    // A fresh caller is due at once; the random delay is drawn by the successful call.
    RandomDelayCaller random(2.0f, 3.0f);
    EXPECT_TRUE(random.Call());
    EXPECT_GE(random.GetTimeLeft(), 2.0f - 1e-4f);
    EXPECT_LE(random.GetTimeLeft(), 3.0f);
}

TEST(TimersTest, FrameDelayerLetsEveryNPlusFirstCallThrough) {
    for (int n : {0, 1, 3}) {
        FrameDelayer delayer(n);
        std::string pattern;
        for (int i = 0; i < 8; ++i) pattern += delayer.Check() ? 'T' : '.';
        std::string expected;
        // For n = 3 the calls i = 3 and i = 7 pass, giving "...T...T"; for n = 0 every call
        // passes.
        for (int i = 0; i < 8; ++i) expected += (i + 1) % (n + 1) == 0 ? 'T' : '.';
        EXPECT_EQ(pattern, expected) << n;
    }
}

TEST(RandomExtensionTest, ChanceIsClampedAndZeroStillWinsRarely) {
    engine::Random random(42);
    int zeroWins = 0, halfWins = 0;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        // About 20 wins in 200000 draws means a chance of 0 still succeeds roughly once in 10000.
        zeroWins += RandomExtension::Bool(0, random);
        halfWins += RandomExtension::Bool(0.5f, random);
        EXPECT_TRUE(RandomExtension::Bool(1, random));
        EXPECT_TRUE(RandomExtension::Bool(7, random));
    }
    EXPECT_GT(zeroWins, 0);
    EXPECT_LT(zeroWins, 60);  // about 20 expected
    EXPECT_NEAR(halfWins, draws / 2, draws / 50);
}

TEST(ListExtensionTest, PicksGiveNothingOnEmptyListsAndClampIndexes) {
    engine::Random random(3);
    std::vector<int> empty;
    EXPECT_FALSE(RandomElement(empty, random));
    EXPECT_FALSE(PopRandomElement(empty, random));
    EXPECT_FALSE(GetElementClamp(empty, 0));

    std::vector<int> list = {10, 20, 30, 40};
    EXPECT_EQ(GetElementClamp(list, -5), 10);
    EXPECT_EQ(GetElementClamp(list, 2), 30);
    EXPECT_EQ(GetElementClamp(list, 99), 40);

    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[*RandomElement(list, random)];
    // Four equally likely values share 4000 draws, about 1000 each, so 800 leaves room for chance.
    for (int v : list) EXPECT_GT(seen[v], 800) << v;

    // The loop ends when the emptied bag yields nothing. Popping from a copy keeps the ascending
    // list as the reference for the sorted result.
    std::vector<int> bag = list, popped;
    while (auto v = PopRandomElement(bag, random)) popped.push_back(*v);
    std::sort(popped.begin(), popped.end());
    EXPECT_EQ(popped, list);
}

TEST(KeloLoggerTest, LinesCarryTheChannelPrefixInItsColour) {
    EXPECT_EQ(KeloLogger::Format("[Ad Manager] ready", KeloLogger::AdManager.colour),
              "<color=#FF00FF>[Ad Manager] ready</color>");
    std::vector<std::string> raw;
    // The listener sees the line with its markup, whereas LogCapture holds it without the colour
    // tags.
    int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view line) { raw.emplace_back(line); });
    engine::LogCapture capture;
    KeloLogger::Log(KeloLogger::RemoteConfigs, "fetched");
    engine::Log::RemoveListener(id);
    EXPECT_EQ(raw, std::vector<std::string>{"<color=#FFEB04>[RemoteConfigs] fetched</color>"});
    EXPECT_TRUE(capture.Contains("[RemoteConfigs] fetched"));
    EXPECT_FALSE(capture.Contains("<color"));
}

TEST(GameAnalyticsTest, ASinkReceivesTheKeptEventsFirstInOrder) {
    GameAnalytics::SetSink(nullptr);
    GameAnalytics::ClearRecorded();
    GameAnalytics::LogEvent("a");
    GameAnalytics::LogEvent("b", {AnalyticsParam::Number("value", 1.5)});
    std::vector<std::string> sent;
    // Installing the sink hands over the kept "a" and "b" immediately, before "c" is logged.
    GameAnalytics::SetSink([&](const AnalyticsEvent& e) { sent.push_back(e.name); });
    GameAnalytics::LogEvent("c");
    GameAnalytics::SetSink(nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(GameAnalytics::Recorded().empty());
}

}  // namespace
