/*
 * Tells the date and time in 100 ns ticks counted from 0001-01-01, and converts between ticks and
 * calendar fields. UtcTicks() is the source that local and Unix times derive from: it returns a
 * frozen moment if one is set, else the system clock plus an offset. Those settings live in one
 * shared ClockState, which the setters change. Ticks() and Split() are inverse to each other.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {
namespace {
struct ClockState {
    // While set, this replaces the system clock and liveOffsetTicks is ignored.
    std::optional<int64_t> frozenUtc;
    int64_t liveOffsetTicks = 0;
    // Empty means the system's own time zone applies.
    std::optional<int> tzMinutes;
};
ClockState& ClockStore() {
    // Built on first use, so it is ready even for calls made during static initialization.
    static ClockState s;
    return s;
}
// Minutes east of UTC at the real present moment, daylight saving included.
int SystemTzMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}
// Days from 0001-01-01 to y-m-d.
int64_t DaysFromCivil(int y, int m, int d) {
    // Shift to 1970-based algorithm (Howard Hinnant), then rebase.
    y -= m <= 2;
    // Years now begin in March, which puts the leap day last. An era is 400 years, or 146097 days;
    // the -399 makes the division round down for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March counts as month 0, and (153 * month + 2) / 5 gives the days before it: 31 for April,
    // 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 becomes year 1969, era 4, day 135080 of it: 584388 + 135080 - 719468 = 0.
    const int64_t days1970 = era * 146097 + doe - 719468;
    return days1970 + 719162; // 0001-01-01 to 1970-01-01
}
} // namespace

int64_t WallClock::UtcTicks() {
    if (ClockStore().frozenUtc) return *ClockStore().frozenUtc;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    return UnixEpochTicks + micros * 10 + ClockStore().liveOffsetTicks;
}
int64_t WallClock::LocalTicks() {
    return UtcTicks() + int64_t(TimeZoneOffsetMinutes()) * 60 * TicksPerSecond;
}
int64_t WallClock::UnixSeconds() {
    int64_t t = UtcTicks() - UnixEpochTicks;
    // Rounds down, so half a second before the epoch gives -1, not 0.
    return t >= 0 ? t / TicksPerSecond : -((-t + TicksPerSecond - 1) / TicksPerSecond);
}
int64_t WallClock::UnixMillis() {
    return (UtcTicks() - UnixEpochTicks) / 10'000;
}

void WallClock::SetNow(int64_t utcTicks) {
    ClockStore().frozenUtc = utcTicks;
}
void WallClock::SetNowLocal(int year, int month, int day, int hour, int minute, int second) {
    // Local 12:00 at +120 minutes is stored as 10:00 UTC. Set the time zone first, as the offset
    // is applied here.
    SetNow(Ticks(year, month, day, hour, minute, second) -
           int64_t(TimeZoneOffsetMinutes()) * 60 * TicksPerSecond);
}
// Moves a frozen clock or shifts the running one. Calls add up, and negative seconds go back.
void WallClock::Advance(double seconds) {
    int64_t d = static_cast<int64_t>(seconds * double(TicksPerSecond));
    if (ClockStore().frozenUtc)
        *ClockStore().frozenUtc += d;
    else
        ClockStore().liveOffsetTicks += d;
}
void WallClock::UseSystemClock() {
    ClockStore().frozenUtc.reset();
    // Without this, earlier Advance() calls would still shift the system time.
    ClockStore().liveOffsetTicks = 0;
}
bool WallClock::IsFrozen() {
    return ClockStore().frozenUtc.has_value();
}
void WallClock::SetTimeZoneOffsetMinutes(int minutes) {
    ClockStore().tzMinutes = minutes;
}
int WallClock::TimeZoneOffsetMinutes() {
    return ClockStore().tzMinutes ? *ClockStore().tzMinutes : SystemTzMinutes();
}
void WallClock::Reset() {
    UseSystemClock();
    ClockStore().tzMinutes.reset();
}

bool WallClock::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int WallClock::DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m counts from 1; 13 wraps round to January.
    return m == 2 && IsLeapYear(y) ? 29 : days[(m - 1) % 12];
}

// Fields carry over instead of being checked: hour 24 is the next midnight, 32 January is 1
// February.
int64_t WallClock::Ticks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    int64_t days = DaysFromCivil(year, month, day);
    int64_t secs = days * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    return secs * TicksPerSecond + int64_t(millisecond) * 10'000;
}

DateParts WallClock::Split(int64_t ticks) {
    DateParts p;
    int64_t days = ticks / TicksPerDay;
    int64_t rem = ticks % TicksPerDay;
    // Division truncates toward zero; this keeps the time of day positive for ticks before year 1.
    if (rem < 0) {
        rem += TicksPerDay;
        --days;
    }
    // Back to 1970-based civil date.
    int64_t z = days - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing, so a leap year's last day doesn't spill into the
    // next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil: day 306 gives month 10, which is January.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    // January and February were counted with the year before.
    y += m <= 2;
    p.year = int(y);
    p.month = int(m);
    p.day = int(d);
    int64_t secs = rem / TicksPerSecond;
    p.hour = int(secs / 3600);
    p.minute = int(secs / 60 % 60);
    p.second = int(secs % 60);
    p.millisecond = int(rem % TicksPerSecond / 10'000);
    // Sunday is 0, so day 0 gives 1.
    p.dayOfWeek = int((days + 1) % 7); // 0001-01-01 was a Monday
    p.dayOfYear = int(days - DaysFromCivil(p.year, 1, 1)) + 1;
    return p;
}

} // namespace engine
