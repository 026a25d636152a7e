#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/DateTime.h"

namespace Moru {

// Conversions between date-times and Unix timestamps (whole seconds since 1970-01-01 UTC,
// truncated toward zero), time differences, duration texts and week boundaries. The
// forest map keeps its times on this clock.
class DateTimeTool {
public:
    static const DateTime timeStampStartTime;
    static inline int64_t ServerTime = 0;

    // The run clock (the local date-time when the side-channel client started, plus the
    // scaled game time since) and the offline flag belong to the side-channel client,
    // which installs them here. Until it does, the run clock starts at its first use and
    // the device counts as offline.
    static void SetRunClock(std::function<DateTime()> now, std::function<bool()> isOffline);
    static DateTime RunClockNow();
    static bool IsOffline();

    static int64_t DateTimeToTimeStamp(const DateTime& dateTime);
    static int64_t GetNowTimeStamp();
    static DateTime TimeStampToDateTime(int64_t timeStamp);

    static void SetNowRealTimeStamp(int64_t serverTime) { ServerTime = serverTime; }
    static int64_t GetSeverTimeStamp();
    static int64_t GetServerTimeStamp();
    static int64_t AddSecondToNowRealTime(float addSeconds);
    static int GetNowDiffRealTime(int64_t largeTime);
    static int TimeToHoneyJelly(int64_t lastTime);
    static int64_t GetNowRealDayHourTimeStamp(double hours);
    static int64_t GetNowRealTimeStamp() { return 0; }

    static int64_t AddSecondToNowTime(float addSeconds);
    static int64_t AddMilSecondToNowTime(float addMilliseconds);
    static int GetNowDiffTime(int64_t largeTime);
    static double GetNowDiffTime_Dou(int64_t largeTime);
    static double GetNowDiffTime_Dou_Re(int64_t smallTime);

    static int64_t AddSecondToTimeStamp(int64_t timeStamp, int addSeconds);
    static int64_t AddHourToTimeStamp(int64_t timeStamp, int addHours);
    static int64_t AddSecondToTime(float addSeconds) { return int64_t(addSeconds); }
    static int GetDiffTime(int64_t littleTime, int64_t largeTime);
    static double GetDiffTime_Dou(int64_t littleTime, int64_t largeTime);
    // True when the two instants fall on different UTC calendar dates.
    static bool isDifferentDay(int64_t second1, int64_t second2);

    // Midnight (no zone mark) of a day of the same week; Sunday is day 0.
    static DateTime GetWeekFirstDaySun(const DateTime& dateTime);
    static DateTime GetWeekFirstDayMon(const DateTime& dateTime);
    static DateTime GetWeekLastDaySat(const DateTime& dateTime);
    static DateTime GetWeekLastDaySun(const DateTime& dateTime);

    static std::string SecondToString(int second);
    static std::string SecondToString2(int second);
    static std::string SecondToString3(int second);
    static std::string SecondToStringHaveYear(int64_t second);
};

} // namespace Moru
