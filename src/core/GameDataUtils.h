#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Format.h"

namespace Moru {

// The game's everyday clock, its once-a-day and once-a-week checks, countdown texts and
// the parsers of list cells. The day and week memories live in the engine's key-value
// preferences on the device, outside the save tree.
class GameDataUtils {
public:
    // Seconds clock: whole seconds from 0001-01-01 00:00 to now on the local wall clock.
    static int64_t GetCurDayTotalSeconds();
    static double GetCurDayTotalSecondsDouble();
    // Local now in 100-nanosecond ticks from the same origin.
    static int64_t getCurTicks();
    static double getTimeStampUnix();
    static std::string UnixTimestampToFormattedDateTime(int64_t unixTimestamp, std::string_view format);
    // The local calendar date of a seconds-clock instant, e.g. "20240305".
    static std::string UnixTimeToString(int64_t unixTime);

    // True once per local calendar day per key (any change of the date counts).
    static bool IsNewDay(const std::string& key);
    // As above; on a new day also the whole days since the last new day of that key,
    // from the stamp under key + "Time" (0 when the clock was set back).
    static bool IsNewDay(const std::string& key, int& intervalDays);
    // True once at least 168 hours passed since the stamp under "lastWeekTime".
    static bool isNewWeek();
    // The stamps behind the interval checks: a seconds-clock instant kept as its decimal
    // text. A stamp written as a float by older code still reads; a missing one is 0.
    static void SetSecondsStamp(const std::string& key, int64_t seconds);
    static int64_t GetSecondsStamp(const std::string& key);

    // Today as "yyyy/MM/dd" (the two spellings are the same operation).
    static std::string GetCurDayString();
    static std::string getCurDayString() { return GetCurDayString(); }
    static bool IsNewDayByTime(std::string_view day);

    // Countdowns [HH:]MM:SS; below one second "00:00".
    static void GetDownTimeStr(int64_t seconds, std::string& timeStr);
    static std::string GetDownTimeStr(int64_t seconds, std::string_view timeStr);
    static void GetDownTimeStr(int seconds, std::string& timeStr);
    // [DD:][HH:]MM:SS.
    static void getDownTimeDayStr(int seconds, std::string& timeStr);
    // "Nd HH:MM:SS" below ten days, "DD:HH:MM:SS" from ten on.
    static void getDownTimeDayStr3(int64_t seconds, std::string& timeStr);
    // Whole days, rounded up.
    static void getDownTimeDayStr2(int64_t seconds, std::string& timeStr);
    // "1h 2m 5s".
    static void getTimeStr(double seconds, std::string& t);

    // List cells: the value's text split on the separator, empty pieces dropped.
    static std::vector<int> ReadIntList(const FormatArg& data, char sp);
    static std::vector<float> ReadFloatList(const FormatArg& data, char sp);
    static std::vector<std::string> ReadStringList(const FormatArg& data, char sp);
    static std::vector<int> ReadIntListY(const FormatArg& data, std::string_view Y);
    // 0 for a missing value or a text that is not a number.
    static int ReadInt(const FormatArg& data);
    static float ReadFloat(const FormatArg& data);
    static bool ReadBool(const FormatArg& data);
    static std::string ReadString(const FormatArg& data);
    // Numbers joined by "-"; too few gives a zero vector, a piece that is not a number
    // throws FormatException.
    static glm::vec2 ReadVector2(const FormatArg& data);
    static glm::vec3 ReadVector3(const FormatArg& data);
    static std::vector<glm::vec2> ReadVector2List(const FormatArg& data, char sp);

    template <class T> static std::vector<T> getCopyList(const std::vector<T>& list) { return list; }
    static void DebugErrorMessage(const std::string& str);
    static int64_t getInstanceID();

    static inline int64_t instanceIDCount = 0;
};

} // namespace Moru
