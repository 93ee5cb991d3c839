/*
 * Checks when the rating prompt opens, and how durations and calendar days are formatted and
 * compared. The rating screen and the store link are reached through static openers, which the
 * tests replace with lambdas and the fixture resets afterwards. The date tests need no saved data,
 * so they run without the fixture.
 */
#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "game/data/DateTimeExtension.h"
#include "game/data/GameExtensions.h"
#include "game/data/PlayerDatas.h"

using KeloExtension::DateTimeExtension;
using KeloExtension::GameExtensions;
using KeloExtension::PlayerDatas;

namespace {

class GameExtensionsTest : public game_test::PrefsTest {
protected:
    // The openers are static and capture test locals by reference, so they must not outlive the
    // test.
    void TearDown() override {
        GameExtensions::SetRatingScreenOpener(nullptr);
        GameExtensions::SetUrlOpener(nullptr);
        PrefsTest::TearDown();
    }
};

TEST_F(GameExtensionsTest, RatingPromptOpensOnTheFirstAndFifthOccasionOnly) {
    std::vector<int> openedAt;
    GameExtensions::SetRatingScreenOpener([&](GameExtensions::Finish finish) {
        openedAt.push_back(PlayerDatas::RateCount());
        finish();  // the screen closes
    });
    int finished = 0;
    std::vector<bool> canRate;
    for (int occasion = 1; occasion <= 6; ++occasion) {
        GameExtensions::RateApp([&] { ++finished; });
        // Read after RateApp has counted the occasion, so the six values belong to counts 1 to 6
        // and are true at 1 and 5.
        canRate.push_back(GameExtensions::CanRate());
    }
    EXPECT_EQ(canRate, (std::vector<bool>{true, false, false, false, true, false}));
    EXPECT_EQ(openedAt, (std::vector<int>{1, 5}));
    EXPECT_EQ(finished, 6);  // every occasion finishes, with or without the screen
}

TEST_F(GameExtensionsTest, RatedPlayersAreNotAskedAgain) {
    std::string opened;
    GameExtensions::SetUrlOpener([&](const std::string& url) { opened = url; });
    GameExtensions::OpenGoogleStore();
    EXPECT_TRUE(PlayerDatas::IsRatedApp());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test that
    // leaves the app id open.
    EXPECT_EQ(opened.rfind("https://play.google.com/store/apps/details?id=", 0), 0u);

    int screens = 0;
    // This opener never calls its finish callback, so `finished` can become true only if RateApp
    // itself finishes for a rated player. The occasion is still counted.
    GameExtensions::SetRatingScreenOpener([&](GameExtensions::Finish) { ++screens; });
    bool finished = false;
    GameExtensions::RateApp([&] { finished = true; });
    EXPECT_EQ(PlayerDatas::RateCount(), 1);
    EXPECT_EQ(screens, 0);
    EXPECT_TRUE(finished);
}

TEST(DateTimeExtensionTest, FormatsPadEachPartToTwoDigits) {
    struct Case {
        int seconds;
        const char* minutes;
        const char* hours;
    };
    // Minutes are not wrapped at an hour in the short format: 3725 s is 62 * 60 + 5, so "62:05",
    // while the long one splits it into 1 h, 2 min and 5 s.
    const Case cases[] = {
        {0, "00:00", "00:00:00"},         {59, "00:59", "00:00:59"},   {60, "01:00", "00:01:00"},
        {125, "02:05", "00:02:05"},       {3725, "62:05", "01:02:05"}, {6000, "100:00", "01:40:00"},
        {360000, "6000:00", "100:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(DateTimeExtension::GetMinuteFormat(c.seconds), c.minutes);
        EXPECT_EQ(DateTimeExtension::GetHourFormat(c.seconds), c.hours);
    }
    // Fractions are cut off, not rounded: 125.9 counts as 125 s, or 2 min 5 s.
    EXPECT_EQ(DateTimeExtension::ToMinuteFormat(125.9f), "02:05");
    EXPECT_EQ(DateTimeExtension::GetHourFormat(3725.99f), "01:02:05");
}

TEST(DateTimeExtensionTest, DayAfterComparesCalendarDatesOnly) {
    using engine::DateTime;
    // One minute apart but on different dates, across a year's end, so it counts. Nearly 24 hours
    // within 5 May do not.
    EXPECT_TRUE(DateTimeExtension::IsDayAfter(DateTime(2026, 1, 1, 0, 0), DateTime(2025, 12, 31, 23, 59)));
    EXPECT_TRUE(DateTimeExtension::IsDayAfter(DateTime(2025, 3, 1), DateTime(2025, 2, 28, 23, 0)));
    EXPECT_FALSE(DateTimeExtension::IsDayAfter(DateTime(2025, 5, 5, 23, 59), DateTime(2025, 5, 5, 0, 0)));
    EXPECT_FALSE(DateTimeExtension::IsDayAfter(DateTime(2025, 5, 4), DateTime(2025, 5, 5)));
    EXPECT_FALSE(DateTimeExtension::IsDayAfter(DateTime(2024, 12, 31), DateTime(2025, 1, 1)));
}

}  // namespace
