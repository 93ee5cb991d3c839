/*
 * Checks the start hook and its once-a-day login count against a clock, a time zone and a
 * preferences store that the test controls. One test passes the time straight to
 * CheckFirstSessionInDay, the other goes through OnGameStart with a fake wall clock. The zone is
 * fixed at UTC+9, so results do not depend on the machine. These settings and IsFirstSessionInDay
 * are global, so TearDown has to reset them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/DateTime.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/app/GameStart.h"
#include "game/data/PlayerDatas.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using KeloExtension::GameStart;
using KeloExtension::PlayerDatas;

// Saved date-times may come back as their UTC instant.
DateTime Local(const DateTime& t) {
    // The same instant has different ticks in the two kinds, nine hours apart here, so both sides
    // must be local before their ticks are compared.
    return t.Kind() == DateTimeKind::Utc ? t.ToLocalTime() : t;
}

class GameStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = engine::PrefsStore::InMemory();
        engine::Prefs::SetStore(store.get());
        engine::DateTime::SetTimeZone(std::make_shared<engine::FixedTimeZone>(9 * 3600));
    }
    void TearDown() override {
        // Prefs holds only a raw pointer, so it is detached before the fixture destroys the store.
        engine::Prefs::SetStore(nullptr);
        engine::DateTime::SetTimeZone(nullptr);
        engine::DateTime::SetWallClock(nullptr);
        GameStart::IsFirstSessionInDay = false;
    }
    std::unique_ptr<engine::PrefsStore> store;
};

TEST_F(GameStartTest, FirstLoginOfTheDayComparesCalendarDatesAcrossTheYearEnd) {
    struct Case {
        const char* name;
        bool hasLast;
        DateTime last, now;
        bool firstOfDay;
    } cases[] = {
        {"never logged in", false, {}, DateTime(2026, 12, 31, 9, 0, 0, 0, DateTimeKind::Local), true},
        {"31 Dec late, 1 Jan early", true, DateTime(2026, 12, 31, 23, 50, 0, 0, DateTimeKind::Local),
         DateTime(2027, 1, 1, 0, 10, 0, 0, DateTimeKind::Local), true},
        {"later the same day", true, DateTime(2027, 1, 1, 0, 10, 0, 0, DateTimeKind::Local),
         DateTime(2027, 1, 1, 23, 59, 0, 0, DateTimeKind::Local), false},
        {"clock set back a year", true, DateTime(2027, 1, 1, 8, 0, 0, 0, DateTimeKind::Local),
         DateTime(2026, 1, 2, 8, 0, 0, 0, DateTimeKind::Local), false},
        {"next month, lower day", true, DateTime(2026, 5, 31, 8, 0, 0, 0, DateTimeKind::Local),
         DateTime(2026, 6, 1, 8, 0, 0, 0, DateTimeKind::Local), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        // Starting from 4 shows that a first login adds one, giving 5, instead of setting the
        // count to 1.
        PlayerDatas::SetDayLogin(4);
        if (c.hasLast) PlayerDatas::SetLastTimeLogin(c.last);
        // Comparing the day of the month alone would fail twice: 2 January against 1 January would
        // count the clock set back, and 1 June against 31 May would be missed.
        EXPECT_EQ(GameStart::CheckFirstSessionInDay(c.now), c.firstOfDay);
        EXPECT_EQ(GameStart::IsFirstSessionInDay, c.firstOfDay);
        EXPECT_EQ(PlayerDatas::DayLogin(), c.firstOfDay ? 5 : 4);
        // The login time is stored even when the day is not counted, also when the clock has gone
        // back.
        EXPECT_EQ(Local(PlayerDatas::LastTimeLogin()).Ticks(), c.now.Ticks());
    }
}

TEST_F(GameStartTest, StartHookKeepsTheScreenAwakeAtTheRefreshRateAndCountsTheDayOnce) {
    // 00:10 UTC is 09:10 local time on 1 January, a later date than the last login at 23:50 on 31
    // December. One hour more gives 10:10 on the same day.
    int64_t now = DateTime(2027, 1, 1, 0, 10, 0, 0, DateTimeKind::Utc).Ticks();
    engine::DateTime::SetWallClock([&now] { return now; });
    PlayerDatas::SetLastTimeLogin(DateTime(2026, 12, 31, 23, 50, 0, 0, DateTimeKind::Local));
    engine::Application::SetKeepAwake(false);
    engine::Application::SetTargetFrameRate(30);

    GameStart::OnGameStart();
    EXPECT_TRUE(engine::Application::KeepAwake());
    EXPECT_EQ(engine::Application::TargetFrameRate(), static_cast<int>(engine::Application::RefreshRate()));
    EXPECT_TRUE(GameStart::IsFirstSessionInDay);
    EXPECT_EQ(PlayerDatas::DayLogin(), 1);

    now += DateTime::TicksPerHour;  // a second start the same day
    GameStart::OnGameStart();
    EXPECT_FALSE(GameStart::IsFirstSessionInDay);
    EXPECT_EQ(PlayerDatas::DayLogin(), 1);
    engine::Application::SetTargetFrameRate(0);
}

}  // namespace
