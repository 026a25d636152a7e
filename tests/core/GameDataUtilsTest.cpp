/*
 * Checks the clock, day-key, countdown and cell-parsing helpers of GameDataUtils. The clock tests
 * share a fixture whose wall time they set or advance themselves, so days and weeks pass without
 * waiting. Prefs carries state from one call to the next: a call that reports a new day or week
 * stores the stamp the following call is judged by, so the steps inside a test depend on their
 * order. The countdown and parsing tests compare results with literals and touch neither clock nor
 * Prefs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"

namespace {

using engine::Prefs;
using engine::WallClock;
using Moru::GameDataUtils;

class GameClockTest : public coretest::ClockAndPrefs {};

// 738949 * 86400 is 63845193600, and ten hours add 36000, which gives the 63845229600 used
// throughout this test.
TEST_F(GameClockTest, SecondsClockIsLocalWallTimeSinceYearOne) {
    // 2024-03-05 is day 738949 after 0001-01-01; the fixture stands at 10:00 local.
    EXPECT_EQ(GameDataUtils::GetCurDayTotalSeconds(), 63845229600);
    EXPECT_DOUBLE_EQ(GameDataUtils::GetCurDayTotalSecondsDouble(), 63845229600.0);
    WallClock::Advance(0.25);
    EXPECT_EQ(GameDataUtils::GetCurDayTotalSeconds(), 63845229600);
    EXPECT_DOUBLE_EQ(GameDataUtils::GetCurDayTotalSecondsDouble(), 63845229600.25);
    // The same instant seen from another time zone moves the clock.
    WallClock::SetTimeZoneOffsetMinutes(0);
    EXPECT_EQ(GameDataUtils::GetCurDayTotalSeconds(), 63845229600 - 8 * 3600);

    WallClock::SetTimeZoneOffsetMinutes(8 * 60);
    SetLocal(2024, 3, 5, 10);
    EXPECT_EQ(GameDataUtils::UnixTimeToString(GameDataUtils::GetCurDayTotalSeconds()), "20240305");
    // Second 0 is 0001-01-01. The year is padded to three digits, not four, so this key has seven
    // characters.
    EXPECT_EQ(GameDataUtils::UnixTimeToString(0), "0010101");
    EXPECT_EQ(GameDataUtils::UnixTimestampToFormattedDateTime(0, "yyyy-MM-dd HH:mm"), "1970-01-01 08:00");
    // 10:00 at UTC+8 is 02:00 UTC, and 1709604000 is that instant: the Unix stamp leaves out the
    // zone offset that the year-one clock includes.
    EXPECT_DOUBLE_EQ(GameDataUtils::getTimeStampUnix(), 1709604000.0);
    EXPECT_EQ(GameDataUtils::GetCurDayString(), "2024/03/05");
    EXPECT_FALSE(GameDataUtils::IsNewDayByTime("2024/03/05"));
    EXPECT_TRUE(GameDataUtils::IsNewDayByTime("2024/03/04"));
    EXPECT_TRUE(GameDataUtils::IsNewDayByTime(""));
}

TEST_F(GameClockTest, DayKeyAcrossMidnightAndAClockSetBack) {
    engine::LogCapture log;
    SetLocal(2024, 3, 5, 23, 59, 58);
    // A key with no stored date counts as a new day, and the call itself stores today's date, so
    // asking again gives false.
    EXPECT_TRUE(GameDataUtils::IsNewDay("Login"));
    EXPECT_EQ(Prefs::GetString("Login"), "20240305");
    EXPECT_FALSE(GameDataUtils::IsNewDay("Login"));
    WallClock::Advance(1); // 23:59:59
    EXPECT_FALSE(GameDataUtils::IsNewDay("Login"));
    WallClock::Advance(1); // midnight
    EXPECT_TRUE(GameDataUtils::IsNewDay("Login"));
    EXPECT_FALSE(GameDataUtils::IsNewDay("Login"));
    // Keys are independent.
    EXPECT_TRUE(GameDataUtils::IsNewDay("UISignIn"));
    // Back by a day: a different date is a new day too.
    SetLocal(2024, 3, 5, 12);
    EXPECT_TRUE(GameDataUtils::IsNewDay("Login"));
    EXPECT_EQ(Prefs::GetString("Login"), "20240305");
    // Midnight is local: 23:30 UTC on the 5th is already the 6th at UTC+8.
    WallClock::SetNow(WallClock::Ticks(2024, 3, 5, 23, 30));
    EXPECT_TRUE(GameDataUtils::IsNewDay("Login"));
    EXPECT_EQ(Prefs::GetString("Login"), "20240306");
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>>>是新的一天"));
    EXPECT_TRUE(log.Contains(">>>>>>>>>>>>不是新的一天!"));
}

TEST_F(GameClockTest, DayIntervalCountsWholeDaysAndNeverGoesBelowZero) {
    int days = -1;
    SetLocal(2024, 3, 1, 8);
    // This overload keeps two entries: the date under the key, and the second count under the key
    // plus "Time". An absent stamp reads as 0, so the count here is 738945.
    ASSERT_TRUE(GameDataUtils::IsNewDay("MonthlyCard", days));
    // No stamp yet: the whole age of the calendar.
    EXPECT_EQ(days, int(GameDataUtils::GetCurDayTotalSeconds() / 86400));
    // Kept exactly, as text, not rounded to a float.
    EXPECT_EQ(Prefs::GetString("MonthlyCardTime"), std::to_string(GameDataUtils::GetCurDayTotalSeconds()));

    SetLocal(2024, 3, 3, 20); // 60 hours later
    EXPECT_TRUE(GameDataUtils::IsNewDay("MonthlyCard", days));
    EXPECT_EQ(days, 2);
    EXPECT_FALSE(GameDataUtils::IsNewDay("MonthlyCard", days));
    EXPECT_EQ(days, 0);

    // The flag follows the date but the count follows elapsed seconds, so a new day can come with
    // 0 whole days.
    SetLocal(2024, 3, 4, 8); // 12 hours later, past midnight
    EXPECT_TRUE(GameDataUtils::IsNewDay("MonthlyCard", days));
    EXPECT_EQ(days, 0);

    // Counted from the previous call, 86399 seconds ago. Had that call left the stamp at 20:00 on
    // the 3rd, the count would be 1.
    SetLocal(2024, 3, 5, 7, 59, 59); // one second short of a whole day
    EXPECT_TRUE(GameDataUtils::IsNewDay("MonthlyCard", days));
    EXPECT_EQ(days, 0);

    // The elapsed time is negative and is reported as 0, but the date differs, so the call is true
    // and the earlier stamp replaces the later one.
    SetLocal(2024, 2, 20, 9); // clock set back two weeks
    EXPECT_TRUE(GameDataUtils::IsNewDay("MonthlyCard", days));
    EXPECT_EQ(days, 0);
    SetLocal(2024, 2, 23, 9);
    EXPECT_TRUE(GameDataUtils::IsNewDay("MonthlyCard", days));
    EXPECT_EQ(days, 3); // counted from the stamp written while the clock was back
}

TEST_F(GameClockTest, StampsWrittenAsFloatsStillRead) {
    const int64_t now = GameDataUtils::GetCurDayTotalSeconds();
    // Neighbouring floats of this size lie 4096 apart. The stamp 63844797600 rounds up by 864, so
    // only 431136 seconds seem to have passed and the count is 4 rather than 5.
    Prefs::SetFloat("UltraMonthlyCardTime", float(now - 5 * 86400));
    Prefs::SetString("UltraMonthlyCard", "20240229");
    int days = 0;
    EXPECT_TRUE(GameDataUtils::IsNewDay("UltraMonthlyCard", days));
    EXPECT_GE(days, 4); // a float holds the clock only to 4096 seconds
    EXPECT_LE(days, 5);
    // The clock is no multiple of 4096 here, so a float could not give it back: the call above has
    // replaced the old stamp with an exact one.
    EXPECT_EQ(GameDataUtils::GetSecondsStamp("UltraMonthlyCardTime"), now);

    engine::LogCapture log;
    Prefs::SetString("broken", "soon");
    EXPECT_EQ(GameDataUtils::GetSecondsStamp("broken"), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "broken"));
    EXPECT_EQ(GameDataUtils::GetSecondsStamp("absent"), 0);
}

TEST_F(GameClockTest, WeekIsARolling168Hours) {
    EXPECT_TRUE(GameDataUtils::isNewWeek()); // no stamp
    const std::string stamp = Prefs::GetString("lastWeekTime");
    EXPECT_EQ(stamp, std::to_string(GameDataUtils::GetCurDayTotalSeconds()));
    WallClock::Advance(86400);
    // A false answer must leave the stamp alone. If a daily check moved it, the 168 hours would
    // never run out.
    EXPECT_FALSE(GameDataUtils::isNewWeek());
    EXPECT_EQ(Prefs::GetString("lastWeekTime"), stamp);
    // 86400 + 518399 is 604799. One second more makes 604800, which already counts as a week, so
    // the limit is inclusive.
    WallClock::Advance(6 * 86400 - 1); // one second short of 168 hours
    EXPECT_FALSE(GameDataUtils::isNewWeek());
    WallClock::Advance(1);
    EXPECT_TRUE(GameDataUtils::isNewWeek());
    EXPECT_EQ(Prefs::GetString("lastWeekTime"), std::to_string(GameDataUtils::GetCurDayTotalSeconds()));
    // Unlike the day key, a clock set back does not start a new period: the elapsed time is
    // negative and stays below the limit.
    WallClock::Advance(-30.0 * 86400); // set back a month
    EXPECT_FALSE(GameDataUtils::isNewWeek());
}

TEST(GameDataUtilsTest, CountdownTexts) {
    struct Case {
        std::string got;
        const char* want;
    };
    auto out = [](auto fn, auto seconds) {
        // Starts from a filled text, so a helper that appended to it or left it untouched would
        // fail the comparison.
        std::string s = "stale";
        fn(seconds, s);
        return s;
    };
    auto hms = [](int64_t s, std::string& t) { GameDataUtils::GetDownTimeStr(s, t); };
    auto hms32 = [](int s, std::string& t) { GameDataUtils::GetDownTimeStr(s, t); };
    auto days = [](int s, std::string& t) { GameDataUtils::getDownTimeDayStr(s, t); };
    auto days3 = [](int64_t s, std::string& t) { GameDataUtils::getDownTimeDayStr3(s, t); };
    auto days2 = [](int64_t s, std::string& t) { GameDataUtils::getDownTimeDayStr2(s, t); };
    auto units = [](double s, std::string& t) { GameDataUtils::getTimeStr(s, t); };
    // In the plain form hours appear once there is one, and may pass 99: 360000 / 3600 is 100.
    // Negative time shows as 0, and a prefix is dropped at 0. 90061 is 86400 + 3600 + 60 + 1, one
    // of each unit. getDownTimeDayStr2 rounds up to whole days, so 86401 gives 2, while getTimeStr
    // cuts 59.9 to 59.
    const std::vector<Case> cases = {
        {out(hms, int64_t(0)), "00:00"},
        {out(hms, int64_t(59)), "00:59"},
        {out(hms, int64_t(3599)), "59:59"},
        {out(hms, int64_t(3600)), "01:00:00"},
        {out(hms, int64_t(360000)), "100:00:00"},
        {out(hms, int64_t(-5)), "00:00"},
        {out(hms32, 3661), "01:01:01"},
        {GameDataUtils::GetDownTimeStr(int64_t(65), "CD "), "CD 01:05"},
        {GameDataUtils::GetDownTimeStr(int64_t(0), "CD "), "00:00"},
        {out(days, 0), "00:00"},
        {out(days, 3600), "01:00:00"},
        {out(days, 90061), "01:01:01:01"},
        {out(days, 864000), "10:00:00:00"},
        {out(days3, int64_t(90061)), "1d 01:01:01"},
        {out(days3, int64_t(86400)), "1d 00:00:00"},
        {out(days3, int64_t(864000)), "10:00:00:00"},
        {out(days3, int64_t(59)), "00:59"},
        {out(days2, int64_t(86400)), "1"},
        {out(days2, int64_t(86401)), "2"},
        {out(days2, int64_t(0)), "0"},
        {out(units, 3725.0), "1h 2m 5s"},
        {out(units, 59.9), "0h 0m 59s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(GameDataUtilsTest, ListCellParsers) {
    // Empty pieces are dropped, the trailing one included, while an unreadable piece keeps its
    // place as 0.
    EXPECT_EQ(GameDataUtils::ReadIntList("3|x||7|", '|'), (std::vector<int>{3, 0, 7}));
    EXPECT_EQ(GameDataUtils::ReadIntList(" 4 , -2", ','), (std::vector<int>{4, -2}));
    EXPECT_EQ(GameDataUtils::ReadIntList(1205, '|'), (std::vector<int>{1205}));
    EXPECT_EQ(GameDataUtils::ReadIntListY("1,2;;3", ",;"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(GameDataUtils::ReadFloatList("0.5|y|2", '|'), (std::vector<float>{0.5f, 0.f, 2.f}));
    {
        engine::LogCapture log;
        EXPECT_EQ(GameDataUtils::ReadStringList("a\n|b|", '|'), (std::vector<std::string>{"a", "b"}));
        EXPECT_TRUE(log.Contains("??????????3"));
    }
    EXPECT_EQ(GameDataUtils::ReadInt(" 12 "), 12);
    EXPECT_EQ(GameDataUtils::ReadInt("1.5"), 0);
    EXPECT_EQ(GameDataUtils::ReadInt(nullptr), 0);
    EXPECT_EQ(GameDataUtils::ReadFloat("2.25"), 2.25f);
    EXPECT_EQ(GameDataUtils::ReadFloat("x"), 0.f);
    EXPECT_TRUE(GameDataUtils::ReadBool("1"));
    EXPECT_TRUE(GameDataUtils::ReadBool("true"));
    EXPECT_FALSE(GameDataUtils::ReadBool("True"));
    EXPECT_EQ(GameDataUtils::ReadString(7), "7");
    // The hyphen separates the components. Too few of them give the zero vector, not a partly
    // filled one.
    EXPECT_EQ(GameDataUtils::ReadVector2("1.5-2"), glm::vec2(1.5f, 2.f));
    EXPECT_EQ(GameDataUtils::ReadVector2("3"), glm::vec2(0.f));
    EXPECT_EQ(GameDataUtils::ReadVector3("1-2-3"), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(GameDataUtils::ReadVector3("1-2"), glm::vec3(0.f));
    EXPECT_EQ(GameDataUtils::ReadVector2List("1-2|3-4|", '|'),
              (std::vector<glm::vec2>{{1.f, 2.f}, {3.f, 4.f}}));
    // A component that is no number throws here, whereas ReadInt and ReadFloat answer 0.
    EXPECT_THROW(GameDataUtils::ReadVector2("a-1"), Moru::FormatException);

    const int64_t first = GameDataUtils::getInstanceID();
    EXPECT_GE(GameDataUtils::getInstanceID() - first, 1);
}

} // namespace
