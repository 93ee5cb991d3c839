#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr uint64_t KindShift = 62;
constexpr uint64_t TicksMask = (uint64_t{1} << KindShift) - 1;
constexpr uint64_t LocalBit = uint64_t{1} << 63;
// Negative UTC ticks of a local value are stored as 2^62 + ticks; anything in the last day below
// 2^62 is read back that way (no real offset is as large as a day).
constexpr int64_t TicksCeiling = int64_t{1} << KindShift;

constexpr int64_t MinUnixSeconds = -DateTime::UnixEpochTicks / DateTime::TicksPerSecond;
constexpr int64_t MaxUnixSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;

constexpr int DaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

struct Globals {
    std::mutex mutex;
    std::shared_ptr<const TimeZone> zone = std::make_shared<SystemTimeZone>();
    std::function<int64_t()> wallClock;
};

Globals& State() {
    static Globals globals;
    return globals;
}

int64_t ClampTicks(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks);
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t DaysBeforeYear(int year) {
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

int64_t OffsetTicksAt(const TimeZone& zone, int64_t utcTicks) {
    return zone.UtcOffsetSeconds(utcTicks) * DateTime::TicksPerSecond;
}

// The offset is a function of the UTC instant, so a local time is first read with the offset at
// the same ticks taken as UTC, then corrected once with the offset at the instant that gives. Near
// a change of offset this picks one of the two readings of a repeated hour and moves a skipped one.
int64_t LocalToUtcTicks(const TimeZone& zone, int64_t localTicks) {
    int64_t offset = OffsetTicksAt(zone, localTicks);
    int64_t utc = localTicks - offset;
    int64_t corrected = OffsetTicksAt(zone, utc);
    return corrected == offset ? utc : localTicks - corrected;
}

}  // namespace

int64_t SystemTimeZone::UtcOffsetSeconds(int64_t utcTicks) const {
    int64_t seconds = FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
    seconds = std::clamp(seconds, MinUnixSeconds, MaxUnixSeconds);
    // Where time_t is 32 bits wide the C library only knows 1901–2038; use the nearest end.
    seconds = std::clamp<int64_t>(seconds, std::numeric_limits<std::time_t>::min(),
                                  std::numeric_limits<std::time_t>::max());
    tzset();  // picks up a zone change while the game runs
    std::tm local{};
    std::time_t t = static_cast<std::time_t>(seconds);
    if (localtime_r(&t, &local)) return local.tm_gmtoff;
    t = static_cast<std::time_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
    if (localtime_r(&t, &local)) return local.tm_gmtoff;
    return 0;
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    int y = std::clamp(year, 1, 9999);
    int mo = std::clamp(month, 1, 12);
    int d = std::clamp(day, 1, DaysInMonth(y, mo));
    int h = std::clamp(hour, 0, 23);
    int mi = std::clamp(minute, 0, 59);
    int s = std::clamp(second, 0, 59);
    int ms = std::clamp(millisecond, 0, 999);
    if (y != year || mo != month || d != day || h != hour || mi != minute || s != second ||
        ms != millisecond) {
        Log::Warning(Str("DateTime: ", year, '-', month, '-', day, ' ', hour, ':', minute, ':', second, '.',
                         millisecond, " is not a valid date and time; using the nearest valid one"));
    }
    int64_t days = DaysBeforeYear(y) + DaysBeforeMonth[IsLeapYear(y)][mo - 1] + (d - 1);
    ticks_ = days * TicksPerDay + h * TicksPerHour + mi * TicksPerMinute + s * TicksPerSecond +
             ms * TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    std::function<int64_t()> clock;
    {
        std::lock_guard lock(State().mutex);
        clock = State().wallClock;
    }
    if (clock) return DateTime(clock(), DateTimeKind::Utc);
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

void DateTime::SetWallClock(std::function<int64_t()> utcTicksNow) {
    std::lock_guard lock(State().mutex);
    State().wallClock = std::move(utcTicksNow);
}

void DateTime::SetTimeZone(std::shared_ptr<const TimeZone> zone) {
    if (!zone) zone = std::make_shared<SystemTimeZone>();
    std::lock_guard lock(State().mutex);
    State().zone = std::move(zone);
}

std::shared_ptr<const TimeZone> DateTime::CurrentTimeZone() {
    std::lock_guard lock(State().mutex);
    return State().zone;
}

DateTime::Civil DateTime::ToCivil() const {
    // Split the day count into 400-, 100-, 4- and 1-year cycles of the Gregorian calendar.
    int64_t n = ticks_ / TicksPerDay;
    int64_t n400 = n / 146097;
    n %= 146097;
    int64_t n100 = std::min<int64_t>(n / 36524, 3);  // the last day of a 400-year cycle
    n -= n100 * 36524;
    int64_t n4 = n / 1461;
    n %= 1461;
    int64_t n1 = std::min<int64_t>(n / 365, 3);  // the last day of a leap year
    n -= n1 * 365;
    int year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    const int* before = DaysBeforeMonth[IsLeapYear(year)];
    int month = 1;
    while (n >= before[month]) ++month;
    return {year, month, static_cast<int>(n - before[month - 1]) + 1};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    Civil c = ToCivil();
    return DaysBeforeMonth[IsLeapYear(c.year)][c.month - 1] + c.day;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    if (ticks > MaxTicks - ticks_) return DateTime(MaxTicks, kind_);
    if (ticks < -ticks_) return DateTime(0, kind_);
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    double ticks = seconds * static_cast<double>(TicksPerSecond);
    if (std::isnan(ticks)) return *this;
    constexpr double limit = static_cast<double>(MaxTicks) + 1;
    return AddTicks(std::llround(std::clamp(ticks, -limit, limit)));
}

DateTime DateTime::AddDays(double days) const {
    return AddSeconds(days * 86400.0);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(TicksSince(earlier)) / static_cast<double>(TicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(LocalToUtcTicks(*CurrentTimeZone(), ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampTicks(ticks_ + OffsetTicksAt(*CurrentTimeZone(), ticks_)), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        // The UTC ticks may fall a few hours outside the range; below zero they wrap under 2^62,
        // above the maximum they still fit in 62 bits.
        int64_t utc = LocalToUtcTicks(*CurrentTimeZone(), ticks_);
        if (utc < 0) utc += TicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(utc) | LocalBit);
    }
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | static_cast<uint64_t>(kind_) << KindShift);
}

DateTime DateTime::FromBinary(int64_t data) {
    uint64_t bits = static_cast<uint64_t>(data);
    int64_t ticks = static_cast<int64_t>(bits & TicksMask);
    DateTimeKind kind;
    if (bits & LocalBit) {
        // Both local kinds (bits 62–63 = 2, or 3 from writers that flag a repeated hour) hold UTC.
        if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
        ticks += OffsetTicksAt(*CurrentTimeZone(), ClampTicks(ticks));
        kind = DateTimeKind::Local;
    } else {
        kind = static_cast<DateTimeKind>(bits >> KindShift);
    }
    if (ticks < 0 || ticks > MaxTicks) {
        Log::Warning(Str("DateTime: packed value ", data, " is outside 0001-01-01 to 9999-12-31; clamped"));
    }
    return DateTime(ClampTicks(ticks), kind);
}

std::string DateTime::ToString() const {
    Civil c = ToCivil();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(),
                  Minute(), Second());
    return text;
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const int* before = DaysBeforeMonth[IsLeapYear(year)];
    return before[month] - before[month - 1];
}

}  // namespace engine
