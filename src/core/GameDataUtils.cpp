/*
 * Turns the local wall clock into stamps, once-a-day and once-a-week answers and countdown texts,
 * and turns table cells into numbers, lists and vectors. The interval checks compare the current
 * seconds clock with stamps kept as text in the preferences, and write there only when they answer
 * true. The cell readers first flatten their argument with ToText, then split and parse it; list
 * readers hand each piece back to the single-value readers. Besides the preferences, the only
 * state kept between calls is the instance counter.
 */
#include "core/GameDataUtils.h"

#include <cmath>

#include "core/AsciiText.h"
#include "core/DateTime.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"

namespace Moru {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr const char* kOldDayLine = ">>>>>>>>>>>>不是新的一天!";
constexpr const char* kNewDayLine = ">>>>>>>>>>>>>是新的一天";
constexpr const char* kWeekKey = "lastWeekTime";

// Stored day marks are compared with this text as a whole, so changing the pattern makes every
// saved mark count as a new day.
std::string TodayText() {
    return DateTime::Now().ToString("yyyyMMdd");
}

// The countdown body: hours only from one hour on, every part two digits at least.
void AppendClock(std::string& out, int64_t seconds) {
    // Hours are not wrapped into days: 3725 gives "01:02:05", 65 gives "01:05" and 90000 gives
    // "25:00:00". Callers filter out values below 1 first.
    const int64_t h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    if (h >= 1) AppendFormat(out, "{0:00}:", h);
    AppendFormat(out, "{0:00}:{1:00}", m, s);
}

} // namespace

int64_t GameDataUtils::GetCurDayTotalSeconds() {
    return engine::WallClock::LocalTicks() / engine::WallClock::TicksPerSecond;
}

double GameDataUtils::GetCurDayTotalSecondsDouble() {
    return double(engine::WallClock::LocalTicks()) / double(engine::WallClock::TicksPerSecond);
}

int64_t GameDataUtils::getCurTicks() {
    return engine::WallClock::LocalTicks();
}

double GameDataUtils::getTimeStampUnix() {
    // Subtracting while still in integer ticks leaves a smaller number to convert, so less of the
    // fraction is lost to rounding.
    return double(engine::WallClock::UtcTicks() - engine::WallClock::UnixEpochTicks) /
           double(engine::WallClock::TicksPerSecond);
}

std::string GameDataUtils::UnixTimestampToFormattedDateTime(int64_t unixTimestamp, std::string_view format) {
    // The Utc kind tells ToLocalTime which zone the instant starts from.
    const DateTime utc(engine::WallClock::UnixEpochTicks + unixTimestamp * TimeSpan::TicksPerSecond,
                       DateTimeKind::Utc);
    return utc.ToLocalTime().ToString(format);
}

std::string GameDataUtils::UnixTimeToString(int64_t unixTime) {
    // No epoch offset is added, so this pairs with GetCurDayTotalSeconds, not with Unix time:
    // 1700000000 would land in year 54.
    const DateTime day(unixTime * TimeSpan::TicksPerSecond, DateTimeKind::Local);
    return Format("{0:000}{1:00}{2:00}", day.Year(), day.Month(), day.Day());
}

// Answering true also saves today's mark, so asking again the same day gives false. Both overloads
// share the mark under the key, but this one leaves the key + "Time" stamp alone; whichever is
// called first uses up the day for the other.
bool GameDataUtils::IsNewDay(const std::string& key) {
    const std::string today = TodayText();
    if (engine::Prefs::GetString(key) == today) {
        engine::Log::Debug(kOldDayLine);
        return false;
    }
    engine::Prefs::SetString(key, today);
    engine::Log::Debug(kNewDayLine);
    return true;
}

bool GameDataUtils::IsNewDay(const std::string& key, int& intervalDays) {
    const std::string today = TodayText();
    // Set before the early return, so the caller gets 0 on an old day as well.
    intervalDays = 0;
    if (engine::Prefs::GetString(key) == today) {
        engine::Log::Debug(kOldDayLine);
        return false;
    }
    const int64_t now = GetCurDayTotalSeconds();
    // The old stamp has to be read before it is overwritten below. Days are full 24-hour spans,
    // not date changes: from 23:00 to 01:00 the next morning is a new day with an interval of 0.
    // Without a stamp the span starts at year 1, giving a count above 700000.
    const int64_t elapsed = now - GetSecondsStamp(key + "Time");
    // A clock set back gives no days rather than a negative count.
    intervalDays = elapsed > 0 ? int(elapsed / kSecondsPerDay) : 0;
    SetSecondsStamp(key + "Time", now);
    engine::Prefs::SetString(key, today);
    engine::Log::Debug(kNewDayLine);
    return true;
}

bool GameDataUtils::isNewWeek() {
    const int64_t now = GetCurDayTotalSeconds();
    // A rolling week, not a calendar one: it runs from the last call that returned true. A missing
    // stamp reads as 0, so the first call returns true and starts the count. With the clock set
    // back the answer is false and the stamp stays.
    const int64_t elapsed = now - GetSecondsStamp(kWeekKey);
    const int64_t hours = elapsed > 0 ? elapsed / 3600 : 0;
    // Hours are already rounded down, so 604799 seconds make 167 and still fail; 604800 pass.
    if (hours < 168) return false;
    SetSecondsStamp(kWeekKey, now);
    return true;
}

void GameDataUtils::SetSecondsStamp(const std::string& key, int64_t seconds) {
    engine::Prefs::SetString(key, std::to_string(seconds));
}

int64_t GameDataUtils::GetSecondsStamp(const std::string& key) {
    if (!engine::Prefs::HasKey(key)) return 0;
    const std::string text = engine::Prefs::GetString(key);
    int64_t seconds = 0;
    // An empty text under an existing key is taken as a sign of the float form, read further down.
    // Text that fails to parse is logged and treated like a missing stamp.
    if (!text.empty()) {
        if (TryParseInt64(text, seconds)) return seconds;
        engine::Log::Error(Format("Preference {0} holds no seconds stamp: {1}", key, text));
        return 0;
    }
    // Written as a 32-bit float by an older version: good to 4096 seconds.
    const float old = engine::Prefs::GetFloat(key);
    // Converting an infinity or NaN to an integer is undefined, hence the check.
    return std::isfinite(old) ? int64_t(double(old)) : 0;
}

std::string GameDataUtils::GetCurDayString() {
    return DateTime::Now().ToString("yyyy/MM/dd");
}

// An exact text comparison, so the day must be in the "yyyy/MM/dd" form; "2024/3/5" counts as new
// even on that date.
bool GameDataUtils::IsNewDayByTime(std::string_view day) {
    return day != GetCurDayString();
}

void GameDataUtils::GetDownTimeStr(int64_t seconds, std::string& timeStr) {
    timeStr.clear();
    if (seconds < 1) {
        timeStr = "00:00";
        return;
    }
    AppendClock(timeStr, seconds);
}

// Here timeStr is a prefix placed before the countdown, not an output. Below one second the prefix
// is dropped too.
std::string GameDataUtils::GetDownTimeStr(int64_t seconds, std::string_view timeStr) {
    if (seconds < 1) return "00:00";
    std::string out(timeStr);
    AppendClock(out, seconds);
    return out;
}

void GameDataUtils::GetDownTimeStr(int seconds, std::string& timeStr) {
    // The cast picks the 64-bit overload; without it this would call itself forever.
    GetDownTimeStr(int64_t(seconds), timeStr);
}

void GameDataUtils::getDownTimeDayStr(int seconds, std::string& timeStr) {
    timeStr.clear();
    if (seconds < 1) {
        timeStr = "00:00";
        return;
    }
    const int d = seconds / 86400, h = seconds % 86400 / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    if (d >= 1) AppendFormat(timeStr, "{0:00}:", d);
    // Once days are shown, hours stay even at zero, so the fields keep their places: 86400 gives
    // "01:00:00:00", 3600 gives "01:00:00".
    if (d >= 1 || h >= 1) AppendFormat(timeStr, "{0:00}:", h);
    AppendFormat(timeStr, "{0:00}:{1:00}", m, s);
}

void GameDataUtils::getDownTimeDayStr3(int64_t seconds, std::string& timeStr) {
    timeStr.clear();
    if (seconds < 1) {
        timeStr = "00:00";
        return;
    }
    const int64_t d = seconds / 86400, h = seconds % 86400 / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    // 90061 gives "1d 01:01:01", while 864000 gives "10:00:00:00".
    if (d >= 10)
        AppendFormat(timeStr, "{0}:", d);
    else if (d >= 1)
        AppendFormat(timeStr, "{0}d ", d);
    if (d >= 1 || h >= 1) AppendFormat(timeStr, "{0:00}:", h);
    AppendFormat(timeStr, "{0:00}:{1:00}", m, s);
}

void GameDataUtils::getDownTimeDayStr2(int64_t seconds, std::string& timeStr) {
    // One second already counts as a day and 86401 seconds as two. Zero gives "0"; there is no
    // "00:00" case here.
    const float days = std::ceil(float(seconds) / 86400.f);
    timeStr = Format("{0}", int(days));
}

void GameDataUtils::getTimeStr(double seconds, std::string& t) {
    // Fractions are dropped and nothing is padded: 3725.9 gives "1h 2m 5s". Hours run past 24.
    const int h = int(std::floor(seconds / 3600));
    const int m = int(std::floor(std::fmod(seconds, 3600) / 60));
    const int s = int(std::floor(std::fmod(seconds, 60)));
    t = Format("{0}h {1}m {2}s", h, m, s);
}

std::vector<int> GameDataUtils::ReadIntList(const FormatArg& data, char sp) {
    return ReadIntListY(data, std::string_view(&sp, 1));
}

std::vector<int> GameDataUtils::ReadIntListY(const FormatArg& data, std::string_view Y) {
    // The pieces are views, so the text needs a name that outlives the loop. A piece that is not a
    // number still adds a 0 and keeps its position: "1,x,3" split on a comma gives 1, 0, 3.
    const std::string text = ToText(data);
    std::vector<int> out;
    for (std::string_view piece : Ascii::Split(text, Y, false))
        out.push_back(ReadInt(piece));
    return out;
}

std::vector<float> GameDataUtils::ReadFloatList(const FormatArg& data, char sp) {
    const std::string text = ToText(data);
    std::vector<float> out;
    for (std::string_view piece : Ascii::Split(text, std::string_view(&sp, 1), false))
        out.push_back(ReadFloat(piece));
    return out;
}

std::vector<std::string> GameDataUtils::ReadStringList(const FormatArg& data, char sp) {
    std::string text = ToText(data);
    engine::Log::Debug(text);
    std::string joined;
    for (size_t i = 0; i < text.size(); ++i) {
        // Line breaks go before the split, so they join text instead of separating it: "a\nb;c"
        // split on ';' gives "ab" and "c".
        if (text[i] == '\n') continue;
        joined += text[i];
    }
    engine::Log::Debug(joined);
    const std::vector<std::string_view> pieces = Ascii::Split(joined, std::string_view(&sp, 1), true);
    engine::Log::Debug("??????????" + std::to_string(pieces.size()));
    std::vector<std::string> out;
    // Each piece is copied into its own string, because the views point into a local that ends
    // with this call.
    for (std::string_view piece : pieces)
        if (!piece.empty()) out.emplace_back(piece);
    return out;
}

int GameDataUtils::ReadInt(const FormatArg& data) {
    if (data.kind() == FormatArg::Kind::Null) return 0;
    int value = 0;
    return TryParseInt(ToText(data), value) ? value : 0;
}

float GameDataUtils::ReadFloat(const FormatArg& data) {
    if (data.kind() == FormatArg::Kind::Null) return 0.f;
    float value = 0.f;
    return TryParseFloat(ToText(data), value) ? value : 0.f;
}

bool GameDataUtils::ReadBool(const FormatArg& data) {
    const std::string text = ToText(data);
    // The match is exact: "TRUE" or "1 " reads as false.
    return text == "1" || text == "true";
}

std::string GameDataUtils::ReadString(const FormatArg& data) {
    return ToText(data);
}

glm::vec2 GameDataUtils::ReadVector2(const FormatArg& data) {
    const std::string text = ToText(data);
    const std::vector<std::string_view> parts = Ascii::Split(text, "-", true);
    // The count is checked before parsing, so a lone "x" gives zeros instead of throwing. Extra
    // pieces are ignored: "1-2-3" gives (1, 2). Since the hyphen separates, it cannot serve as a
    // minus sign.
    if (parts.size() < 2) return glm::vec2(0.f);
    return glm::vec2(ParseFloat(parts[0]), ParseFloat(parts[1]));
}

glm::vec3 GameDataUtils::ReadVector3(const FormatArg& data) {
    const std::string text = ToText(data);
    const std::vector<std::string_view> parts = Ascii::Split(text, "-", true);
    if (parts.size() < 3) return glm::vec3(0.f);
    return glm::vec3(ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]));
}

// "1-2;3-4" split on ';' gives (1, 2) and (3, 4). A piece with too few numbers still adds a zero
// vector, but a malformed number throws and the whole list is lost. The separator must not be '-',
// which ReadVector2 needs inside each piece.
std::vector<glm::vec2> GameDataUtils::ReadVector2List(const FormatArg& data, char sp) {
    const std::string text = ToText(data);
    std::vector<glm::vec2> out;
    for (std::string_view piece : Ascii::Split(text, std::string_view(&sp, 1), false))
        out.push_back(ReadVector2(piece));
    return out;
}

void GameDataUtils::DebugErrorMessage(const std::string& str) {
    engine::Log::Error("错误日志》》》》" + str);
}

int64_t GameDataUtils::getInstanceID() {
    // Counting up first makes two calls within the same second differ; the ids keep rising during
    // a run as long as the clock is not set back.
    ++instanceIDCount;
    return GetCurDayTotalSeconds() + instanceIDCount;
}

} // namespace Moru
