#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// What a DateTime's ticks mean. The values are the ones stored in bits 62–63 of the packed form.
enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// Maps an instant to the offset of local time from UTC at that instant.
class TimeZone {
public:
    virtual ~TimeZone() = default;
    // Seconds to add to UTC to get local time at the UTC instant `utcTicks` (may be out of range).
    virtual int64_t UtcOffsetSeconds(int64_t utcTicks) const = 0;
};

// The device's zone (localtime_r and tm_gmtoff). Instants the C library cannot represent use the
// offset at the nearest instant it can.
class SystemTimeZone final : public TimeZone {
public:
    int64_t UtcOffsetSeconds(int64_t utcTicks) const override;
};

// A zone with one offset all year round; used by tests and headless runs.
class FixedTimeZone final : public TimeZone {
public:
    explicit FixedTimeZone(int64_t offsetSeconds) : offsetSeconds_(offsetSeconds) {}
    int64_t UtcOffsetSeconds(int64_t) const override { return offsetSeconds_; }

private:
    int64_t offsetSeconds_;
};

// A calendar date and time of day in the proleptic Gregorian calendar, as a count of 100 ns ticks
// since 0001-01-01 00:00:00, from 0001-01-01 to 9999-12-31 23:59:59.9999999, plus a kind.
// Arithmetic clamps to that range instead of failing. Comparisons look at the ticks only, not the
// kind (a UTC and a local value with equal ticks compare equal).
class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // `ticks` is clamped to [0, MaxTicks].
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Out-of-range fields (month 13, 30 February, hour 24...) are clamped to the nearest valid
    // value, with a warning in the log.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The current instant from the wall clock, as UTC.
    static DateTime UtcNow();
    // The current instant from the wall clock, as local time in the current zone.
    static DateTime Now();

    // Replaces the wall clock with a function returning UTC ticks; nullptr restores the system clock.
    static void SetWallClock(std::function<int64_t()> utcTicksNow);
    // Replaces the zone used for local time; nullptr restores the system zone.
    static void SetTimeZone(std::shared_ptr<const TimeZone> zone);
    static std::shared_ptr<const TimeZone> CurrentTimeZone();

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }

    int Year() const;
    int Month() const;  // 1–12
    int Day() const;    // 1–31
    int Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;  // 1–366
    // Midnight at the start of the same day, same kind.
    DateTime Date() const;
    int64_t TimeOfDayTicks() const { return ticks_ % TicksPerDay; }

    // New values of the same kind; the result is clamped to the valid range.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;  // rounded to the nearest tick
    DateTime AddDays(double days) const;        // rounded to the nearest tick

    // (this − earlier) in ticks or seconds; the kinds are not looked at.
    int64_t TicksSince(const DateTime& earlier) const { return ticks_ - earlier.ticks_; }
    double SecondsSince(const DateTime& earlier) const;

    // UTC values are returned as they are; local and unspecified ones are read as local time.
    DateTime ToUniversalTime() const;
    // Local values are returned as they are; UTC and unspecified ones are read as UTC.
    DateTime ToLocalTime() const;

    // The 64-bit packed form: ticks in bits 0–61, kind in bits 62–63. A local value is stored as
    // its UTC ticks (wrapped below 2^62 when negative), so it reads back as the same instant in
    // whatever zone is current at that time.
    int64_t ToBinary() const;
    // Invalid data (ticks past the range) reads as the nearest valid value, with a warning.
    static DateTime FromBinary(int64_t data);

    // "YYYY-MM-DD HH:MM:SS".
    std::string ToString() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1–12

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }

private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
