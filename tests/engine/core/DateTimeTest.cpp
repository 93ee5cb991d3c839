/*
 * Checks DateTime: its packed 64-bit form, calendar arithmetic, clamping, conversion between UTC
 * and local time, the wall clock and text output. Values are counts of 100 ns ticks since
 * 0001-01-01 plus a kind. Conversions read a global time zone and the current time comes from a
 * global clock, so tests install their own zone or clock before using dates, and the fixture
 * resets both afterwards. Changing the zone between packing and unpacking changes the local time
 * that comes back, which one test does on purpose.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int64_t Hour = 3600;
// The packed form keeps ticks in its low 62 bits, so this is one past the largest value that fits.
// Negative UTC ticks are wrapped by adding it.
constexpr int64_t Ceiling = int64_t{1} << 62;

// Puts the global zone and wall clock back the way the process started.
class DateTimeTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Null selects the default again, here the system's zone and below the real clock.
        DateTime::SetTimeZone(nullptr);
        DateTime::SetWallClock(nullptr);
    }
    static void UseOffset(int64_t seconds) {
        DateTime::SetTimeZone(std::make_shared<FixedTimeZone>(seconds));
    }
};

// Offset `before` until the UTC instant `change`, `after` from then on (a daylight-saving switch).
class SteppedZone final : public TimeZone {
public:
    SteppedZone(int64_t changeUtcTicks, int64_t before, int64_t after)
        : change_(changeUtcTicks), before_(before), after_(after) {}
    // At the instant of the change itself the new offset already applies.
    int64_t UtcOffsetSeconds(int64_t utcTicks) const override {
        return utcTicks < change_ ? before_ : after_;
    }

private:
    int64_t change_, before_, after_;
};

struct PackCase {
    const char* name;
    int year, month, day, hour, minute, second, millisecond;
    DateTimeKind kind;
    int64_t offsetSeconds;
};

TEST_F(DateTimeTest, PackedFormRoundTripsEveryKindAndOffset) {
    // The local rows are chosen so that the shift to UTC crosses a boundary. 2023-12-31 23:30 at
    // -8 h is already 2024 in UTC, and 2024-01-01 00:30 at +9 h is still 2023. The last two leave
    // the valid range altogether, below year 1 and beyond year 9999, and must still come back
    // unchanged.
    const PackCase cases[] = {
        {"utc with milliseconds", 2024, 6, 15, 12, 34, 56, 789, DateTimeKind::Utc, 0},
        {"unspecified before 1970", 1969, 7, 20, 20, 17, 40, 0, DateTimeKind::Unspecified, 0},
        {"utc in 1900", 1900, 2, 28, 23, 59, 59, 999, DateTimeKind::Utc, 0},
        {"year one unspecified", 1, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified, 0},
        {"local new year's eve, east", 2023, 12, 31, 23, 30, 0, 0, DateTimeKind::Local, 5 * Hour + 1800},
        {"local new year's eve, west", 2023, 12, 31, 23, 30, 0, 0, DateTimeKind::Local, -8 * Hour},
        {"local new year's day, east", 2024, 1, 1, 0, 30, 0, 0, DateTimeKind::Local, 9 * Hour},
        {"local new year's day, west", 2024, 1, 1, 0, 30, 0, 0, DateTimeKind::Local, -5 * Hour},
        {"local before 1970", 1969, 12, 31, 23, 30, 0, 0, DateTimeKind::Local, Hour},
        {"local 1601", 1601, 1, 1, 0, 0, 0, 0, DateTimeKind::Local, -3 * Hour},
        {"local year one, UTC below zero", 1, 1, 1, 0, 30, 0, 0, DateTimeKind::Local, 14 * Hour},
        {"local year 9999, UTC past the end", 9999, 12, 31, 23, 0, 0, 0, DateTimeKind::Local, -12 * Hour},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Packing a local value reads the global zone, so the zone has to be in place before
        // ToBinary and stay the same until FromBinary.
        UseOffset(c.offsetSeconds);
        DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, c.kind);
        int64_t packed = value.ToBinary();

        uint64_t bits = static_cast<uint64_t>(packed);
        // The top two bits hold the kind: 0 for unspecified, 1 for UTC and 2 for local.
        EXPECT_EQ(bits >> 62, static_cast<uint64_t>(c.kind));
        int64_t stored = static_cast<int64_t>(bits & (Ceiling - 1));
        if (c.kind == DateTimeKind::Local) {
            // Kind 2 sets bit 63, the sign bit, so packed local values are negative.
            EXPECT_LT(packed, 0);
            int64_t utc = value.Ticks() - c.offsetSeconds * DateTime::TicksPerSecond;
            // Local values are stored as UTC ticks. 0001-01-01 00:30 at +14 h is 13.5 hours below
            // zero, which does not fit in 62 unsigned bits, so 2^62 is added.
            EXPECT_EQ(stored, utc < 0 ? utc + Ceiling : utc);
        } else {
            EXPECT_EQ(stored, value.Ticks());
        }

        DateTime back = DateTime::FromBinary(packed);
        EXPECT_EQ(back.Ticks(), value.Ticks());
        EXPECT_EQ(back.Kind(), c.kind);
        EXPECT_EQ(back.ToString(), value.ToString());
    }
}

TEST_F(DateTimeTest, PackedFormMatchesHandComputedValues) {
    // 2000-01-01 is 1999 * 365 + 499 - 19 + 4 = 730119 days after 0001-01-01, and a day is
    // 864,000,000,000 ticks: 630,822,816,000,000,000 ticks. UTC sets bit 62 (+4,611,686,018,427,387,904).
    EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToBinary(), 5'242'508'834'427'387'904);
    // Without a kind argument the value is unspecified, whose kind bits are 0, so the packed
    // number is the plain tick count.
    EXPECT_EQ(DateTime(2000, 1, 1).ToBinary(), 630'822'816'000'000'000);

    // The same wall time as local time at +02:00 is stored as 1999-12-31 22:00 UTC
    // (630,822,816,000,000,000 - 72,000,000,000) with bit 63 set: that minus 2^63.
    UseOffset(2 * Hour);
    EXPECT_EQ(DateTime(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Local).ToBinary(), -8'592'549'292'854'775'808);

    // 0001-01-01 00:30 local at +01:00 is -18,000,000,000 ticks of UTC, stored as 2^62 minus that much.
    UseOffset(Hour);
    const int64_t wrapped = -4'611'686'036'427'387'904;
    EXPECT_EQ(DateTime(1, 1, 1, 0, 30, 0, 0, DateTimeKind::Local).ToBinary(), wrapped);
    EXPECT_EQ(DateTime::FromBinary(wrapped).ToString(), "0001-01-01 00:30:00");
}

TEST_F(DateTimeTest, PackedLocalValueKeepsItsInstantInAnotherZone) {
    UseOffset(2 * Hour);
    DateTime saved(2024, 3, 10, 8, 0, 0, 0, DateTimeKind::Local);
    int64_t packed = saved.ToBinary();
    DateTime savedUtc = saved.ToUniversalTime();

    // The saved 08:00 at +2 h is 06:00 UTC. Read back at -5 h it shows as 01:00: the wall time
    // changes but the instant does not.
    UseOffset(-5 * Hour);  // the player flew west
    DateTime loaded = DateTime::FromBinary(packed);
    EXPECT_EQ(loaded.Kind(), DateTimeKind::Local);
    EXPECT_EQ(loaded.ToString(), "2024-03-10 01:00:00");
    EXPECT_EQ(loaded.ToUniversalTime().Ticks(), savedUtc.Ticks());
}

TEST_F(DateTimeTest, PackedValuesOutsideTheRangeClampWithAWarning) {
    LogCapture log;
    uint64_t utcBit = uint64_t{1} << 62;
    // One tick past the end, flagged as UTC. The ticks are clamped while the kind is kept, and
    // exactly one problem is logged.
    DateTime past = DateTime::FromBinary(static_cast<int64_t>(utcBit | (DateTime::MaxTicks + 1)));
    EXPECT_EQ(past.Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(past.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(log.Problems(), 1);

    // Bits 62-63 = 3 is the local kind flagged as a repeated hour by some writers: still local.
    UseOffset(Hour);
    // 01:00 UTC, which the +1 h zone turns into 02:00 local. Bit 62 is set here as well and must
    // be read as part of the kind, not as ticks.
    int64_t utcTicks = DateTime(2024, 10, 27, 1, 0, 0).Ticks();
    DateTime local =
        DateTime::FromBinary(static_cast<int64_t>(uint64_t{3} << 62 | static_cast<uint64_t>(utcTicks)));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString(), "2024-10-27 02:00:00");
}

// Walks every day from 0001-01-01 to 9999-12-31 with a plain day counter and checks the calendar
// arithmetic both ways, plus the weekday, against it.
TEST_F(DateTimeTest, CalendarMatchesADayByDayWalkOverTheWholeRange) {
    // The leap rule and month lengths are worked out here on their own, so the walk does not check
    // DateTime against itself.
    auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int64_t dayIndex = 0;
    std::optional<std::string> firstMismatch;
    for (int y = 1; y <= 9999 && !firstMismatch; ++y) {
        int dayOfYear = 0;
        for (int m = 1; m <= 12; ++m) {
            // The condition counts as 1 or 0, giving February its extra day in leap years.
            int length = lengths[m - 1] + (m == 2 && leap(y));
            if (DateTime::DaysInMonth(y, m) != length) firstMismatch = Str("length of ", y, '-', m);
            for (int d = 1; d <= length; ++d, ++dayIndex) {
                ++dayOfYear;
                DateTime built(y, m, d);
                DateTime fromTicks(dayIndex * DateTime::TicksPerDay);
                // Day 0 is a Monday and Sunday is numbered 0, hence the (dayIndex + 1) % 7:
                // 0001-01-01 gives 1.
                if (built.Ticks() != dayIndex * DateTime::TicksPerDay || fromTicks.Year() != y ||
                    fromTicks.Month() != m || fromTicks.Day() != d || fromTicks.DayOfYear() != dayOfYear ||
                    static_cast<int>(fromTicks.DayOfWeek()) != (dayIndex + 1) % 7) {
                    firstMismatch = Str(y, '-', m, '-', d);
                }
            }
        }
    }
    // The message is built only when the check fails, so the empty optional is not dereferenced on
    // success.
    EXPECT_FALSE(firstMismatch) << "first mismatch at " << *firstMismatch;
    // After the walk dayIndex is the number of days in the range, 3,652,059. The last valid tick
    // is one before the day that would follow.
    EXPECT_EQ(dayIndex * DateTime::TicksPerDay - 1, DateTime::MaxTicks);
}

TEST_F(DateTimeTest, LeapYearsAndWeekdaysOfKnownDates) {
    struct Case {
        int year, month, day;
        DayOfWeek weekday;
        int februaryLength;
    };
    // Covers each century case: 1900 and 2100 divide by 100 but not by 400 and have no leap day,
    // while 2000 has one.
    const Case cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 28},       {1900, 1, 1, DayOfWeek::Monday, 28},
        {2000, 1, 1, DayOfWeek::Saturday, 29},  {2000, 2, 29, DayOfWeek::Tuesday, 29},
        {2024, 2, 29, DayOfWeek::Thursday, 29}, {2023, 3, 1, DayOfWeek::Wednesday, 28},
        {2100, 3, 1, DayOfWeek::Monday, 28},    {9999, 12, 31, DayOfWeek::Friday, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.year, '-', c.month, '-', c.day));
        DateTime date(c.year, c.month, c.day);
        EXPECT_EQ(date.DayOfWeek(), c.weekday);
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.februaryLength);
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
    }
}

TEST_F(DateTimeTest, InvalidFieldsClampToTheNearestValidDate) {
    LogCapture log;
    EXPECT_EQ(DateTime(1900, 2, 29).ToString(), "1900-02-28 00:00:00");
    // Each field is clamped by itself: month 13 to 12, day 40 to December's 31, hour 25 to 23,
    // minute and second 61 to 59.
    EXPECT_EQ(DateTime(2023, 13, 40, 25, 61, 61).ToString(), "2023-12-31 23:59:59");
    EXPECT_EQ(DateTime(0, 0, 0).ToString(), "0001-01-01 00:00:00");
    // One report for each date, not for each field: the second date has five bad fields and still
    // counts once.
    EXPECT_EQ(log.Problems(), 3);
}

TEST_F(DateTimeTest, ArithmeticCrossesBoundariesAndClampsAtTheEnds) {
    DateTime eve(2023, 12, 31, 23, 59, 30, 0, DateTimeKind::Utc);
    // 23:59:30 plus 45.5 s crosses the minute, day, month and year at once and leaves half a
    // second, seen as 500 ms.
    DateTime later = eve.AddSeconds(45.5);
    EXPECT_EQ(later.ToString(), "2024-01-01 00:00:15");
    EXPECT_EQ(later.Millisecond(), 500);
    EXPECT_EQ(later.Kind(), DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(later.SecondsSince(eve), 45.5);
    // The difference is this value minus the argument, so it is negative for the earlier date:
    // 45.5 s * 10,000,000 ticks.
    EXPECT_EQ(eve.TicksSince(later), -455'000'000);

    EXPECT_EQ(DateTime(2024, 3, 1, 6, 0, 0).AddDays(-1).ToString(), "2024-02-29 06:00:00");
    EXPECT_EQ(DateTime(2023, 3, 1, 6, 0, 0).AddDays(-1).ToString(), "2023-02-28 06:00:00");
    // Drops the time of day but keeps the kind.
    EXPECT_EQ(later.Date().ToString(), "2024-01-01 00:00:00");
    EXPECT_EQ(later.Date().Kind(), DateTimeKind::Utc);
    EXPECT_LT(later.Date(), later);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(DateTime::UnixEpochTicks));

    EXPECT_EQ(DateTime().AddDays(-1).Ticks(), 0);
    // 1e300 seconds is far beyond what 64-bit ticks can hold, so it has to be limited before it is
    // converted to an integer.
    EXPECT_EQ(DateTime().AddSeconds(1e300).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(DateTime::MaxTicks).AddTicks(1).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(5).AddTicks(INT64_MIN).Ticks(), 0);
}

TEST_F(DateTimeTest, ConvertsBetweenUtcAndLocal) {
    UseOffset(3 * Hour);
    DateTime noonUtc(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    DateTime local = noonUtc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString(), "2024-05-01 15:00:00");
    EXPECT_EQ(local.ToUniversalTime().ToString(), "2024-05-01 12:00:00");
    // Converting to the kind a value already has must not apply the offset a second time.
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    EXPECT_EQ(noonUtc.ToUniversalTime().Ticks(), noonUtc.Ticks());
    // An unspecified value is taken as local time when going to UTC, and as UTC when going to local.
    DateTime loose(2024, 5, 1, 12, 0, 0);
    EXPECT_EQ(loose.ToUniversalTime().ToString(), "2024-05-01 09:00:00");
    EXPECT_EQ(loose.ToLocalTime().ToString(), "2024-05-01 15:00:00");
}

TEST_F(DateTimeTest, LocalToUtcUsesTheOffsetInForceAtThatInstant) {
    // Clocks go from -05:00 to -04:00 at 07:00 UTC (02:00 local becomes 03:00).
    int64_t change = DateTime(2024, 3, 10, 7, 0, 0).Ticks();
    DateTime::SetTimeZone(std::make_shared<SteppedZone>(change, -5 * Hour, -4 * Hour));

    // 04:00 local read as UTC lies before the change, but 04:00 local is after it: 08:00 UTC.
    DateTime morning(2024, 3, 10, 4, 0, 0, 0, DateTimeKind::Local);
    // A single lookup is not enough. 04:00 taken as UTC falls before the change, so -5 h gives
    // 09:00 UTC, which lies after it. There -4 h is in force, and that offset gives 08:00.
    EXPECT_EQ(morning.ToUniversalTime().ToString(), "2024-03-10 08:00:00");
    EXPECT_EQ(DateTime::FromBinary(morning.ToBinary()).ToString(), "2024-03-10 04:00:00");
    DateTime night(2024, 3, 10, 1, 0, 0, 0, DateTimeKind::Local);
    // Here both lookups agree: 01:00 plus 5 h is 06:00 UTC, still before the change at 07:00.
    EXPECT_EQ(night.ToUniversalTime().ToString(), "2024-03-10 06:00:00");
    EXPECT_EQ(DateTime::FromBinary(night.ToBinary()).ToString(), "2024-03-10 01:00:00");
}

TEST_F(DateTimeTest, WallClockIsInjectable) {
    UseOffset(-7 * Hour);
    int64_t ticks = DateTime(2025, 1, 1, 3, 0, 0).Ticks();
    // The clock captures ticks by reference, so adding to the variable later moves the time that
    // UtcNow reports. The injected value is taken as UTC.
    DateTime::SetWallClock([&ticks] { return ticks; });
    EXPECT_EQ(DateTime::UtcNow().Ticks(), ticks);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // 03:00 UTC less 7 h falls on the evening before, in the previous year.
    EXPECT_EQ(DateTime::Now().ToString(), "2024-12-31 20:00:00");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    ticks += DateTime::TicksPerSecond;
    EXPECT_EQ(DateTime::UtcNow().Second(), 1);

    // Goes back to the real clock, which is compared with the C library's time. The 5 s tolerance
    // allows for the moment between the two readings.
    DateTime::SetWallClock(nullptr);
    double unixNow = DateTime::UtcNow().SecondsSince(DateTime(DateTime::UnixEpochTicks));
    EXPECT_NEAR(unixNow, static_cast<double>(std::time(nullptr)), 5.0);
}

// Sets TZ for one test and puts the previous value back.
class ScopedTz {
public:
    explicit ScopedTz(const char* tz) {
        // Copied into a string, because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; without it the conversions could go on using the
        // earlier rules.
        tzset();
    }
    ~ScopedTz() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was not set at all, which the destructor restores by unsetting it; a TZ set to
    // an empty string is kept as such.
    std::optional<std::string> old_;
};

TEST_F(DateTimeTest, SystemZoneFollowsTheDeviceRules) {
    // A POSIX rule: five hours behind UTC, with daylight time from the second Sunday in March to
    // the first Sunday in November. It must be in place before the zone is queried and last until
    // the test ends.
    ScopedTz tz("EST5EDT,M3.2.0,M11.1.0");
    SystemTimeZone zone;
    EXPECT_EQ(zone.UtcOffsetSeconds(DateTime(2024, 1, 15).Ticks()), -5 * Hour);
    EXPECT_EQ(zone.UtcOffsetSeconds(DateTime(2024, 7, 15).Ticks()), -4 * Hour);
    EXPECT_EQ(zone.UtcOffsetSeconds(DateTime(1965, 1, 15).Ticks()), -5 * Hour);
    // Instants at and past both ends of the range still get an offset of that zone.
    for (int64_t ticks :
         {int64_t{-DateTime::TicksPerDay}, int64_t{0}, DateTime::MaxTicks, DateTime::MaxTicks * 2}) {
        // The loop includes a day before the range and twice its maximum, where a system
        // conversion may have no answer. Either offset is accepted, since only staying within the
        // zone's rules matters there.
        int64_t offset = zone.UtcOffsetSeconds(ticks);
        EXPECT_TRUE(offset == -5 * Hour || offset == -4 * Hour) << ticks << " -> " << offset;
    }

    // Null selects the system zone, which follows the TZ set above: noon in July at -4 h is 16:00
    // UTC.
    DateTime::SetTimeZone(nullptr);
    DateTime summer(2024, 7, 15, 12, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(summer.ToUniversalTime().ToString(), "2024-07-15 16:00:00");
    EXPECT_EQ(DateTime::FromBinary(summer.ToBinary()).Ticks(), summer.Ticks());
}

TEST_F(DateTimeTest, FormatsWithPaddedFields) {
    // Milliseconds are cut off, not rounded: 9.999 s prints as 09. The same keeps the very last
    // tick at 23:59:59 below.
    EXPECT_EQ(DateTime(2024, 2, 29, 7, 5, 9, 999).ToString(), "2024-02-29 07:05:09");
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime(DateTime::MaxTicks).ToString(), "9999-12-31 23:59:59");
}

}  // namespace
}  // namespace engine
