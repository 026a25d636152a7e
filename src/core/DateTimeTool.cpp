/*
 * Turns date-times into Unix stamps and back, measures gaps between moments and writes them as
 * text. Two families of "now" run side by side: the run clock, read through RunClockNow, and real
 * time, which is the device clock while IsOffline holds and ServerTime otherwise. Stamps from one
 * family should be compared within that family, since the two clocks can drift apart. The shared
 * state is ServerTime and the installed clock functions, so SetRunClock and the server time have
 * to be in place before online results mean anything.
 */
#include "core/DateTimeTool.h"

#include <cmath>
#include <optional>

#include "core/Format.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace Moru {
namespace {

// Both functions may be empty; RunClockNow and IsOffline test them before each call and use a
// default instead.
struct RunClock {
    std::function<DateTime()> now;
    std::function<bool()> isOffline;
    std::optional<DateTime> fallbackStart;
};
RunClock& Clock() {
    static RunClock c;
    return c;
}

// Narrowing to float before the ceiling drops tiny residues: 5.00000001 becomes 5, not 6. A real
// fraction still rounds up, so 12.2 gives 13 and a countdown shows 1 until its end is reached.
int CeilSeconds(double seconds) {
    return int(std::ceil(float(seconds)));
}

// Keeps the fraction of the second, unlike DateTimeToTimeStamp.
double UnixNowExact() {
    return (DateTime::UtcNow() - DateTimeTool::timeStampStartTime).TotalSeconds();
}

// The present moment of the server-time family: local now offline, the server's time online.
double RealNow() {
    return DateTimeTool::IsOffline() ? UnixNowExact() : double(DateTimeTool::ServerTime);
}

std::string TwoDigits(int v) {
    return Format("{0:00}", v);
}

// Days then hours and minutes, as the long duration texts write them.
std::string DurationText(int second, bool withMinutes) {
    std::string out;
    if (second >= 86400) {
        // 863999 is the last second before ten full days, so one-digit day counts get a leading
        // zero: 90061 with minutes gives "01天01时01分".
        if (second <= 863999) out += "0";
        out += Format("{0}天", second / 86400);
    } else if (second < 0) {
        return "0";
    } else if (second >= 1 && second <= 3599) {
        // Seconds appear only below one hour, whatever withMinutes says: 125 gives "02分05秒". Zero
        // skips this branch and ends as an empty text.
        return TwoDigits(second / 60) + "分" + TwoDigits(second % 60) + "秒";
    }
    const int h = second % 86400 / 3600, m = second % 3600 / 60;
    if (h >= 1) out += TwoDigits(h) + "时";
    if (withMinutes && m >= 1) out += TwoDigits(m) + "分";
    return out;
}

} // namespace

const DateTime DateTimeTool::timeStampStartTime(engine::WallClock::UnixEpochTicks, DateTimeKind::Utc);

void DateTimeTool::SetRunClock(std::function<DateTime()> now, std::function<bool()> isOffline) {
    Clock().now = std::move(now);
    Clock().isOffline = std::move(isOffline);
    // Forgetting the old start means that, if now is empty, the fallback clock begins anew at its
    // next use.
    Clock().fallbackStart.reset();
}

DateTime DateTimeTool::RunClockNow() {
    if (Clock().now) return Clock().now();
    // The device clock is read once and kept, so changing it later does not move the fallback run
    // clock.
    if (!Clock().fallbackStart) Clock().fallbackStart = DateTime::Now();
    return Clock().fallbackStart->AddSeconds(double(engine::Time::time));
}

bool DateTimeTool::IsOffline() {
    return Clock().isOffline ? Clock().isOffline() : true;
}

int64_t DateTimeTool::DateTimeToTimeStamp(const DateTime& dateTime) {
    // Converted to UTC first because the epoch is in UTC; 1.9 seconds after it gives 1.
    return (dateTime.ToUniversalTime().Ticks() - timeStampStartTime.Ticks()) / TimeSpan::TicksPerSecond;
}

int64_t DateTimeTool::GetNowTimeStamp() {
    return DateTimeToTimeStamp(RunClockNow());
}

DateTime DateTimeTool::TimeStampToDateTime(int64_t timeStamp) {
    return timeStampStartTime.AddTicks(timeStamp * TimeSpan::TicksPerSecond).ToLocalTime();
}

// Offline this falls back to the device clock, whereas GetServerTimeStamp answers 0 so callers can
// tell there is no server time.
int64_t DateTimeTool::GetSeverTimeStamp() {
    return IsOffline() ? DateTimeToTimeStamp(DateTime::Now()) : ServerTime;
}

int64_t DateTimeTool::GetServerTimeStamp() {
    return IsOffline() ? 0 : ServerTime;
}

int64_t DateTimeTool::AddSecondToNowRealTime(float addSeconds) {
    // Online the fraction of addSeconds is cut before the sum, so 1.9 adds 1; offline it is added
    // to the device time and the sum is cut.
    if (!IsOffline()) return ServerTime + int64_t(addSeconds);
    return DateTimeToTimeStamp(DateTime::Now().AddSeconds(addSeconds));
}

// Positive while largeTime lies ahead, zero or negative once it has passed.
int DateTimeTool::GetNowDiffRealTime(int64_t largeTime) {
    return CeilSeconds(double(largeTime) - RealNow());
}

int DateTimeTool::TimeToHoneyJelly(int64_t lastTime) {
    const int r = GetNowDiffRealTime(lastTime);
    // The integer division comes first, giving steps of 300 seconds: 1 to 299 left gives 10, 300
    // to 599 gives 20.
    return r < 1 ? 0 : r / 300 * 10 + 10;
}

int64_t DateTimeTool::GetNowRealDayHourTimeStamp(double hours) {
    // Counts from local midnight of the device's day, online as well.
    return DateTimeToTimeStamp(DateTime::Today().AddHours(hours));
}

int64_t DateTimeTool::AddSecondToNowTime(float addSeconds) {
    return DateTimeToTimeStamp(RunClockNow().AddSeconds(addSeconds));
}

int64_t DateTimeTool::AddMilSecondToNowTime(float addMilliseconds) {
    return DateTimeToTimeStamp(RunClockNow().AddMilliseconds(addMilliseconds));
}

int DateTimeTool::GetNowDiffTime(int64_t largeTime) {
    return CeilSeconds(GetNowDiffTime_Dou(largeTime));
}

double DateTimeTool::GetNowDiffTime_Dou(int64_t largeTime) {
    return (TimeStampToDateTime(largeTime) - RunClockNow()).TotalSeconds();
}

// The opposite sign of GetNowDiffTime_Dou: it grows as time passes since smallTime.
double DateTimeTool::GetNowDiffTime_Dou_Re(int64_t smallTime) {
    return (RunClockNow() - TimeStampToDateTime(smallTime)).TotalSeconds();
}

int64_t DateTimeTool::AddSecondToTimeStamp(int64_t timeStamp, int addSeconds) {
    return DateTimeToTimeStamp(TimeStampToDateTime(timeStamp).AddSeconds(addSeconds));
}

int64_t DateTimeTool::AddHourToTimeStamp(int64_t timeStamp, int addHours) {
    return DateTimeToTimeStamp(TimeStampToDateTime(timeStamp).AddHours(addHours));
}

int DateTimeTool::GetDiffTime(int64_t littleTime, int64_t largeTime) {
    return CeilSeconds(GetDiffTime_Dou(littleTime, largeTime));
}

double DateTimeTool::GetDiffTime_Dou(int64_t littleTime, int64_t largeTime) {
    return (TimeStampToDateTime(largeTime) - TimeStampToDateTime(littleTime)).TotalSeconds();
}

bool DateTimeTool::isDifferentDay(int64_t second1, int64_t second2) {
    auto utcDay = [](int64_t s) {
        // No ToLocalTime here, so the day turns at UTC midnight: 86399 and 86400 differ, 86400 and
        // 172799 do not.
        return timeStampStartTime.AddTicks(s * TimeSpan::TicksPerSecond).ToString("yyyy-MM-dd");
    };
    return utcDay(second1) != utcDay(second2);
}

DateTime DateTimeTool::GetWeekFirstDaySun(const DateTime& dateTime) {
    const DateTime day(dateTime.Date().Ticks());
    return day.AddDays(-int(dateTime.DayOfWeek()));
}

DateTime DateTimeTool::GetWeekFirstDayMon(const DateTime& dateTime) {
    const DateTime day(dateTime.Date().Ticks());
    const int dow = int(dateTime.DayOfWeek());
    // Sunday closes a Monday-based week, so it goes back six days; Wednesday (3) goes back two.
    return day.AddDays(dow == 0 ? -6 : 1 - dow);
}

DateTime DateTimeTool::GetWeekLastDaySat(const DateTime& dateTime) {
    const DateTime day(dateTime.Date().Ticks());
    return day.AddDays(6 - int(dateTime.DayOfWeek()));
}

DateTime DateTimeTool::GetWeekLastDaySun(const DateTime& dateTime) {
    const DateTime day(dateTime.Date().Ticks());
    const int dow = int(dateTime.DayOfWeek());
    // Sunday is already the last day; Wednesday (3) moves on four.
    return day.AddDays(dow == 0 ? 0 : 7 - dow);
}

std::string DateTimeTool::SecondToString(int second) {
    if (second < 0) return "0";
    // Hours are not wrapped into days: 90000 gives "25:00:00", while 65 gives "01:05".
    const int h = second / 3600, m = second % 3600 / 60, s = second % 60;
    std::string out;
    if (h >= 1) out += TwoDigits(h) + ":";
    return out + TwoDigits(m) + ":" + TwoDigits(s);
}

std::string DateTimeTool::SecondToString2(int second) {
    return DurationText(second, true);
}

std::string DateTimeTool::SecondToString3(int second) {
    return DurationText(second, false);
}

std::string DateTimeTool::SecondToStringHaveYear(int64_t second) {
    const DateTime t = TimeStampToDateTime(second);
    // Local month and day unpadded, then hour and minute, as in "3-7 09:05"; no year is written.
    return Format("{0}-{1} {2:00}:{3:00}", t.Month(), t.Day(), t.Hour(), t.Minute());
}

} // namespace Moru
