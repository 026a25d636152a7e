#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Moru {

namespace detail {
// In date and number patterns a ' or " opens a literal that the same quote closes: the
// position of the closing quote, or the end of the pattern when it is missing.
inline size_t LiteralEnd(std::string_view pattern, size_t open) {
    const size_t end = pattern.find(pattern[open], open + 1);
    return end == std::string_view::npos ? pattern.size() : end;
}
} // namespace detail

// Whether a date-time is marked as UTC, as local time, or carries no mark (taken as local).
enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A signed span of 100-nanosecond ticks.
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    static TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromDays(double days);

    double TotalDays() const { return double(ticks) / double(TicksPerDay); }
    double TotalHours() const { return double(ticks) / double(TicksPerHour); }
    double TotalMinutes() const { return double(ticks) / double(TicksPerMinute); }
    double TotalSeconds() const { return double(ticks) / double(TicksPerSecond); }
    double TotalMilliseconds() const { return double(ticks) / double(TicksPerMillisecond); }
    int Days() const { return int(ticks / TicksPerDay); }
    int Hours() const { return int(ticks / TicksPerHour % 24); }
    int Minutes() const { return int(ticks / TicksPerMinute % 60); }
    int Seconds() const { return int(ticks / TicksPerSecond % 60); }

    friend bool operator==(TimeSpan a, TimeSpan b) { return a.ticks == b.ticks; }
    friend auto operator<=>(TimeSpan a, TimeSpan b) { return a.ticks <=> b.ticks; }
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
};

// A calendar instant in ticks since 0001-01-01 00:00, with its zone mark. Local time is
// the engine wall clock's time zone; "now" comes from that clock only.
class DateTime {
public:
    DateTime() = default;
    explicit constexpr DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : m_Ticks(ticks), m_Kind(kind) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_Ticks, kind); }

    int64_t Ticks() const { return m_Ticks; }
    DateTimeKind Kind() const { return m_Kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    Moru::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const; // midnight of the same day, same mark
    TimeSpan TimeOfDay() const { return TimeSpan{m_Ticks % TimeSpan::TicksPerDay}; }

    DateTime AddTicks(int64_t ticks) const { return DateTime(m_Ticks + ticks, m_Kind); }
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    // An unmarked value is taken as local when converted to UTC, as UTC when converted to local.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // .NET-style date pattern ("yyyyMMdd", "HH:mm:ss", "yyyy-MM-dd HH:mm:ss,fff", "d", "G" ...);
    // an empty pattern gives the general form "M/d/yyyy h:mm:ss tt".
    std::string ToString(std::string_view format = {}) const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_Ticks == b.m_Ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.m_Ticks <=> b.m_Ticks; }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return TimeSpan{a.m_Ticks - b.m_Ticks};
    }
    friend DateTime operator+(const DateTime& a, TimeSpan s) { return a.AddTicks(s.ticks); }
    friend DateTime operator-(const DateTime& a, TimeSpan s) { return a.AddTicks(-s.ticks); }

private:
    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

} // namespace Moru
