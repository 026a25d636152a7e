/*
 * Implements date and time values on a single tick count plus a zone mark. The engine wall clock
 * supplies the current time, the zone offset and the conversion between ticks and calendar fields,
 * while times of day come from plain division. The Add methods turn fractional units into ticks
 * and keep the mark. ToString first expands a one-letter standard format, then walks the resulting
 * pattern run by run.
 */
#include "core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/WallClock.h"

namespace Moru {
namespace {

// Widens to 64 bits before multiplying, as one hour is already 36,000,000,000 ticks. The clock
// call takes no date, so the same current offset applies to whichever instant is converted.
int64_t OffsetTicks() {
    return int64_t(engine::WallClock::TimeZoneOffsetMinutes()) * TimeSpan::TicksPerMinute;
}

// Whole ticks of value units, each fraction truncated toward zero.
int64_t UnitTicks(double value, int64_t scale) {
    // Scaling the whole part as an integer avoids rounding it in floating point. With the scale of
    // a second, 1.5 gives 10,000,000 + 5,000,000 ticks, and -1.5 gives -15,000,000 because both
    // parts keep the sign.
    double whole = std::trunc(value);
    return int64_t(whole) * scale + int64_t((value - whole) * double(scale));
}

// Indexed by the day of the week with Sunday as 0, the same order as the DayOfWeek enum.
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The width is a minimum, so 2024 at width 2 stays "2024". The sign is written before the zeros
// and is not counted: -5 at width 2 gives "-05".
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = int(digits.size()); i < width; ++i)
        out += '0';
    out += digits;
}

int RepeatCount(std::string_view f, size_t pos) {
    size_t n = pos + 1;
    while (n < f.size() && f[n] == f[pos])
        ++n;
    return int(n - pos);
}

// Applies to one-character formats only: "d" becomes the short date, while "%d" has two characters
// and prints the day number. Expansion never converts the time, so a local value needs
// ToUniversalTime before "u", which adds a literal Z.
std::string_view ExpandStandard(std::string_view f) {
    if (f.size() != 1) return f;
    switch (f[0]) {
    case 'd':
        return "M/d/yyyy";
    case 'D':
        return "dddd, MMMM d, yyyy";
    case 'f':
        return "dddd, MMMM d, yyyy h:mm tt";
    case 'F':
        return "dddd, MMMM d, yyyy h:mm:ss tt";
    case 'g':
        return "M/d/yyyy h:mm tt";
    case 'G':
        return "M/d/yyyy h:mm:ss tt";
    case 'M':
    case 'm':
        return "MMMM d";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
        return "h:mm tt";
    case 'T':
        return "h:mm:ss tt";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
        return "MMMM yyyy";
    default:
        return f;
    }
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan{UnitTicks(seconds, TicksPerSecond)};
}
TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan{UnitTicks(days, TicksPerDay)};
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : m_Ticks(engine::WallClock::Ticks(year, month, day, hour, minute, second)), m_Kind(kind) {}
// The kind has no default here, so a call with seven integers and no kind does not compile.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : m_Ticks(engine::WallClock::Ticks(year, month, day, hour, minute, second, millisecond)), m_Kind(kind) {}

DateTime DateTime::Now() {
    return DateTime(engine::WallClock::LocalTicks(), DateTimeKind::Local);
}
DateTime DateTime::UtcNow() {
    return DateTime(engine::WallClock::UtcTicks(), DateTimeKind::Utc);
}
DateTime DateTime::Today() {
    return Now().Date();
}

// Year, Month, Day, DayOfWeek and DayOfYear each split the ticks anew; ToString splits once and
// reuses the parts.
int DateTime::Year() const {
    return engine::WallClock::Split(m_Ticks).year;
}
int DateTime::Month() const {
    return engine::WallClock::Split(m_Ticks).month;
}
int DateTime::Day() const {
    return engine::WallClock::Split(m_Ticks).day;
}
int DateTime::Hour() const {
    // Tick 0 is midnight, so division gives the hours since then and the remainder by 24 the hour
    // of day. The smaller units work the same way.
    return int(m_Ticks / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return int(m_Ticks / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return int(m_Ticks / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return int(m_Ticks / TimeSpan::TicksPerMillisecond % 1000);
}
DayOfWeek DateTime::DayOfWeek() const {
    // The Moru:: prefix is needed because the method of the same name hides the enum inside the
    // class.
    return Moru::DayOfWeek(engine::WallClock::Split(m_Ticks).dayOfWeek);
}
int DateTime::DayOfYear() const {
    return engine::WallClock::Split(m_Ticks).dayOfYear;
}
DateTime DateTime::Date() const {
    return DateTime(m_Ticks - m_Ticks % TimeSpan::TicksPerDay, m_Kind);
}

DateTime DateTime::AddMilliseconds(double ms) const {
    return AddTicks(UnitTicks(ms, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double s) const {
    return AddTicks(UnitTicks(s, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double m) const {
    return AddTicks(UnitTicks(m, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double h) const {
    return AddTicks(UnitTicks(h, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double d) const {
    return AddTicks(UnitTicks(d, TimeSpan::TicksPerDay));
}

DateTime DateTime::ToUniversalTime() const {
    // Returning a UTC value unchanged keeps the offset from being applied twice. With an offset of
    // +120 minutes, 10:00 local becomes 08:00 UTC.
    if (m_Kind == DateTimeKind::Utc) return *this;
    return DateTime(m_Ticks - OffsetTicks(), DateTimeKind::Utc);
}
DateTime DateTime::ToLocalTime() const {
    if (m_Kind == DateTimeKind::Local) return *this;
    return DateTime(m_Ticks + OffsetTicks(), DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view format) const {
    std::string_view f = format.empty() ? std::string_view("M/d/yyyy h:mm:ss tt") : ExpandStandard(format);
    const engine::DateParts p = engine::WallClock::Split(m_Ticks);
    std::string out;
    // The loop header does not advance i, so each case must move it past what it consumed or the
    // loop would never end.
    for (size_t i = 0; i < f.size();) {
        const char c = f[i];
        const int n = RepeatCount(f, i);
        switch (c) {
        case 'y':
            // For the year 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
            AppendPadded(out, n <= 2 ? p.year % 100 : p.year, n == 1 ? 1 : n);
            i += n;
            break;
        case 'M':
            if (n >= 4)
                out += kMonthNames[p.month - 1];
            else if (n == 3)
                out += std::string_view(kMonthNames[p.month - 1]).substr(0, 3);
            else
                AppendPadded(out, p.month, n);
            i += n;
            break;
        case 'd':
            if (n >= 4)
                out += kDayNames[p.dayOfWeek];
            else if (n == 3)
                out += std::string_view(kDayNames[p.dayOfWeek]).substr(0, 3);
            else
                AppendPadded(out, p.day, n);
            i += n;
            break;
        case 'H':
            // Longer runs print at most two digits but are consumed whole, so "HHH" does not print
            // the hour twice.
            AppendPadded(out, p.hour, std::min(n, 2)), i += n;
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            AppendPadded(out, p.hour % 12 == 0 ? 12 : p.hour % 12, std::min(n, 2)), i += n;
            break;
        case 'm':
            AppendPadded(out, p.minute, std::min(n, 2)), i += n;
            break;
        case 's':
            AppendPadded(out, p.second, std::min(n, 2)), i += n;
            break;
        case 'f':
        case 'F': {
            // A second has 10,000,000 ticks, hence seven digits at most. Each digit not asked for
            // is cut off without rounding: 1,234,567 ticks under "fff" give 123, and 50,000 ticks
            // give 005 through the padding.
            const int digits = std::min(n, 7);
            int64_t frac = m_Ticks % TimeSpan::TicksPerSecond;
            for (int k = digits; k < 7; ++k)
                frac /= 10;
            std::string text;
            AppendPadded(text, frac, digits);
            if (c == 'F') {
                // "FFF" shortens 120 to 12, and a zero fraction disappears entirely.
                while (!text.empty() && text.back() == '0')
                    text.pop_back();
                // A trailing "." before an empty fraction is dropped as well.
                if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
            }
            out += text;
            i += n;
            break;
        }
        case 't': {
            const char* ampm = p.hour < 12 ? "AM" : "PM";
            out += n == 1 ? std::string(1, ampm[0]) : std::string(ampm);
            i += n;
            break;
        }
        case 'K':
            if (m_Kind == DateTimeKind::Utc)
                out += 'Z';
            else if (m_Kind == DateTimeKind::Local) {
                // The sign is written separately because dividing loses it for offsets under an
                // hour: -30 minutes must give -00:30. An unmarked value writes nothing for K.
                const int off = engine::WallClock::TimeZoneOffsetMinutes();
                out += off < 0 ? '-' : '+';
                AppendPadded(out, std::abs(off) / 60, 2);
                out += ':';
                AppendPadded(out, std::abs(off) % 60, 2);
            }
            ++i;
            break;
        case 'z': {
            // Unlike K, this prints the clock's offset whatever the value's mark. At 330 minutes,
            // "z" gives +5, "zz" gives +05 and "zzz" gives +05:30.
            const int off = engine::WallClock::TimeZoneOffsetMinutes();
            out += off < 0 ? '-' : '+';
            AppendPadded(out, std::abs(off) / 60, n == 1 ? 1 : 2);
            if (n >= 3) {
                out += ':';
                AppendPadded(out, std::abs(off) % 60, 2);
            }
            i += n;
            break;
        }
        case '\'':
        case '"': {
            const size_t end = detail::LiteralEnd(f, i);
            out += f.substr(i + 1, end - i - 1);
            // With no closing quote, end is the pattern size and i lands beyond it, which ends the
            // loop after the rest was copied as a literal.
            i = end + 1;
            break;
        }
        case '\\':
            // A backslash at the very end prints nothing; otherwise the next character is copied
            // even if it is a format letter.
            if (i + 1 < f.size()) out += f[i + 1];
            i += 2;
            break;
        case '%':
            ++i;
            break; // marks a one-letter custom pattern
        default:
            out += c; // '/' and ':' are '/' and ':' in the game's culture
            ++i;
            break;
        }
    }
    return out;
}

} // namespace Moru
