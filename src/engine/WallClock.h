#pragma once
#include <cstdint>

namespace engine {

// Calendar parts of an instant (proleptic Gregorian, no leap seconds).
struct DateParts {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 1; // 0 = Sunday
    int dayOfYear = 1;
};

// The wall clock: real date and time, independent of the frame loop (it keeps running
// at time scale 0). Tests set it; nothing else reads the system clock.
// Ticks are 100 ns units since 0001-01-01 00:00.
class WallClock {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01

    static int64_t UtcTicks();
    static int64_t LocalTicks(); // UtcTicks plus the time-zone offset
    static int64_t UnixSeconds();
    static int64_t UnixMillis();
    static DateParts LocalNow() { return Split(LocalTicks()); }
    static DateParts UtcNow() { return Split(UtcTicks()); }

    // Test and driver hooks.
    static void SetNow(int64_t utcTicks); // freezes the clock at that instant
    static void SetNowLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static void Advance(double seconds); // moves a frozen clock (or the offset of a live one)
    static void UseSystemClock();
    static bool IsFrozen();
    static void SetTimeZoneOffsetMinutes(int minutes);
    static int TimeZoneOffsetMinutes();
    static void Reset(); // live system clock, system time zone

    static DateParts Split(int64_t ticks);
    static int64_t Ticks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
};

} // namespace engine
