/*
 * Converts between date-times and Unix timestamps, finds week boundaries, writes durations as text
 * and reads the current time from several clocks. The fixture holds the wall clock at 2024-03-05
 * 10:00 in UTC+8, so expected values can be plain numbers. Two notions of "now" are kept apart:
 * the wall clock, moved by hand, and the run clock, which moves with scaled game time. The hooks
 * given to SetRunClock and the stored server time are static state, so they must be reset after
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/DateTimeTool.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/Harness.h"

namespace {

using engine::WallClock;
using Moru::DateTime;
using Moru::DateTimeKind;
using Moru::DateTimeTool;

class DateTimeToolTest : public coretest::ClockAndPrefs {
protected:
    // The tests install lambdas that capture their own local variables by reference. Those locals
    // are gone once the test body ends, so the hooks are dropped before the base fixture is taken
    // down.
    void TearDown() override {
        DateTimeTool::SetRunClock(nullptr, nullptr);
        DateTimeTool::ServerTime = 0;
        ClockAndPrefs::TearDown();
    }
};

TEST_F(DateTimeToolTest, UnixTimestampsAndLocalTime) {
    EXPECT_EQ(DateTimeTool::DateTimeToTimeStamp(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)), 0);
    // The fixture's zone is UTC+8; an unmarked date-time counts as local.
    EXPECT_EQ(DateTimeTool::DateTimeToTimeStamp(DateTime(1970, 1, 1, 8, 0, 0, DateTimeKind::Local)), 0);
    EXPECT_EQ(DateTimeTool::DateTimeToTimeStamp(DateTime(1970, 1, 1, 8, 0, 1)), 1);
    // Truncated toward zero.
    EXPECT_EQ(DateTimeTool::DateTimeToTimeStamp(DateTime(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc)), 1);
    const DateTime local = DateTimeTool::TimeStampToDateTime(0);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToString("yyyy-MM-dd HH:mm:ss"), "1970-01-01 08:00:00");
    // The text holds month, day, hour and minute, but no year.
    EXPECT_EQ(DateTimeTool::SecondToStringHaveYear(0), "1-1 08:00");
    EXPECT_EQ(DateTimeTool::AddHourToTimeStamp(100, 2), 7300);
    EXPECT_EQ(DateTimeTool::AddSecondToTimeStamp(100, -50), 50);
    // The result is the second argument minus the first, so swapping them below gives a negative
    // number.
    EXPECT_EQ(DateTimeTool::GetDiffTime(10, 15), 5);
    EXPECT_DOUBLE_EQ(DateTimeTool::GetDiffTime_Dou(15, 10), -5.0);
    // Today's local midnight (2024-03-05 00:00 at UTC+8) plus 6.5 hours.
    EXPECT_EQ(DateTimeTool::GetNowRealDayHourTimeStamp(6.5), 1709568000 + 6 * 3600 + 1800);
}

TEST_F(DateTimeToolTest, DifferentDayMeansDifferentUtcDates) {
    // A day runs from 0 to 86399 seconds, and 86400 opens the next one. The dates are compared and
    // not the time elapsed, so one second is enough to differ in the third check.
    EXPECT_FALSE(DateTimeTool::isDifferentDay(0, 86399));
    EXPECT_TRUE(DateTimeTool::isDifferentDay(0, 86400));
    EXPECT_TRUE(DateTimeTool::isDifferentDay(86399, 86400));
    // UTC dates, whatever the local zone: 16:00 UTC is past local midnight at UTC+8.
    EXPECT_FALSE(DateTimeTool::isDifferentDay(15 * 3600, 17 * 3600));
}

TEST_F(DateTimeToolTest, WeekBoundaries) {
    const DateTime sunday(2024, 3, 10, 15, 30); // a Sunday afternoon
    const DateTime wednesday(2024, 3, 6, 9);
    // Counted from Monday, a Sunday closes its week: March 10 goes back six days to March 4. The
    // time of day is cut to midnight.
    EXPECT_EQ(DateTimeTool::GetWeekFirstDayMon(sunday).ToString("yyyy-MM-dd HH:mm"), "2024-03-04 00:00");
    EXPECT_EQ(DateTimeTool::GetWeekLastDaySun(sunday).ToString("yyyy-MM-dd HH:mm"), "2024-03-10 00:00");
    // Counted from Sunday, the same day opens its week and is its own first day.
    EXPECT_EQ(DateTimeTool::GetWeekFirstDaySun(sunday).ToString("yyyy-MM-dd"), "2024-03-10");
    EXPECT_EQ(DateTimeTool::GetWeekFirstDaySun(wednesday).ToString("yyyy-MM-dd"), "2024-03-03");
    EXPECT_EQ(DateTimeTool::GetWeekFirstDayMon(wednesday).ToString("yyyy-MM-dd"), "2024-03-04");
    EXPECT_EQ(DateTimeTool::GetWeekLastDaySat(wednesday).ToString("yyyy-MM-dd"), "2024-03-09");
    EXPECT_EQ(DateTimeTool::GetWeekLastDaySun(wednesday).ToString("yyyy-MM-dd"), "2024-03-10");
    // An input without a kind gives a result without one.
    EXPECT_EQ(DateTimeTool::GetWeekLastDaySat(sunday).Kind(), DateTimeKind::Unspecified);
}

TEST_F(DateTimeToolTest, DurationTexts) {
    // SecondToString shows hours only when there are some. SecondToString2 leaves out units that
    // are zero, so 3600 shows hours alone and 0 gives empty text: 90060 is 86400 + 3600 + 60, one
    // day, one hour and one minute. SecondToString3 drops the minutes once there is an hour or a
    // day. A negative duration gives "0" in the first two.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {DateTimeTool::SecondToString(0), "00:00"},
        {DateTimeTool::SecondToString(3600), "01:00:00"},
        {DateTimeTool::SecondToString(-1), "0"},
        {DateTimeTool::SecondToString2(65), "01分05秒"},
        {DateTimeTool::SecondToString2(3660), "01时01分"},
        {DateTimeTool::SecondToString2(3600), "01时"},
        {DateTimeTool::SecondToString2(90060), "01天01时01分"},
        {DateTimeTool::SecondToString2(864000), "10天"},
        {DateTimeTool::SecondToString2(0), ""},
        {DateTimeTool::SecondToString2(-5), "0"},
        {DateTimeTool::SecondToString3(3660), "01时"},
        {DateTimeTool::SecondToString3(90060), "01天01时"},
        {DateTimeTool::SecondToString3(65), "01分05秒"},
    };
    for (const auto& [got, want] : cases)
        EXPECT_EQ(got, want);
}

TEST_F(DateTimeToolTest, ServerTimeFamilyFollowsTheOfflineFlag) {
    const int64_t now = 1709604000; // the fixture's instant
    // Offline until the side-channel client says otherwise.
    EXPECT_EQ(DateTimeTool::GetServerTimeStamp(), 0);
    // While offline this gives the fixture's instant, whereas GetServerTimeStamp above returns the
    // stored value, still 0.
    EXPECT_EQ(DateTimeTool::GetSeverTimeStamp(), now);
    // The fraction is dropped, not rounded: 30.9 adds 30 seconds.
    EXPECT_EQ(DateTimeTool::AddSecondToNowRealTime(30.9f), now + 30);
    EXPECT_EQ(DateTimeTool::TimeToHoneyJelly(now + 100), 10);
    EXPECT_EQ(DateTimeTool::TimeToHoneyJelly(now + 400), 20);
    EXPECT_EQ(DateTimeTool::TimeToHoneyJelly(now - 5), 0);
    WallClock::Advance(0.5);
    EXPECT_EQ(DateTimeTool::GetNowDiffRealTime(now + 10), 10); // 9.5 rounded up

    bool offline = false;
    // The lambda reports "not offline", so from here on the stored server time of 5000 stands in
    // for the wall clock: 5300 is then 300 seconds away.
    DateTimeTool::SetRunClock(nullptr, [&] { return offline; });
    DateTimeTool::SetNowRealTimeStamp(5000);
    EXPECT_EQ(DateTimeTool::GetServerTimeStamp(), 5000);
    EXPECT_EQ(DateTimeTool::GetSeverTimeStamp(), 5000);
    EXPECT_EQ(DateTimeTool::AddSecondToNowRealTime(2.7f), 5002);
    EXPECT_EQ(DateTimeTool::GetNowDiffRealTime(5300), 300);
    EXPECT_EQ(DateTimeTool::TimeToHoneyJelly(5300), 20);
}

TEST_F(DateTimeToolTest, RunClockAdvancesWithScaledGameTime) {
    harness::Loop rt{harness::EngineOnly};
    const int64_t start = DateTimeTool::GetNowTimeStamp();
    rt->RunGameSeconds(10.f);
    // Timestamps are whole seconds, so the difference may be off by one depending on the fraction
    // at the start.
    EXPECT_NEAR(double(DateTimeTool::GetNowTimeStamp() - start), 10.0, 1.0);
    engine::Time::timeScale = 0.f;
    WallClock::Advance(3600); // the device clock moves; the run clock does not
    const int64_t frozen = DateTimeTool::GetNowTimeStamp();
    rt->RunFrames(120);
    EXPECT_EQ(DateTimeTool::GetNowTimeStamp(), frozen);
    EXPECT_EQ(DateTimeTool::AddSecondToNowTime(90.f), frozen + 90);
    // 2.5 seconds are added to a clock that may hold a fraction of its own. Below half a second
    // the sum truncates to 2, from half a second on to 3.
    const int64_t later = DateTimeTool::AddMilSecondToNowTime(2500.f) - frozen;
    EXPECT_TRUE(later == 2 || later == 3) << later;

    // The side-channel client installs its own clock.
    const DateTime fixed(2030, 1, 1, 8, 0, 0, DateTimeKind::Local);
    DateTimeTool::SetRunClock([&] { return fixed; }, nullptr);
    // 08:00 local at UTC+8 is midnight UTC on 2030-01-01, which is this number.
    EXPECT_EQ(DateTimeTool::GetNowTimeStamp(), 1893456000);
    EXPECT_DOUBLE_EQ(DateTimeTool::GetNowDiffTime_Dou(1893456060), 60.0);
    EXPECT_EQ(DateTimeTool::GetNowDiffTime(1893456060), 60);
    // This variant subtracts the other way round, now minus the argument, so a time 60 seconds in
    // the past gives +60.
    EXPECT_DOUBLE_EQ(DateTimeTool::GetNowDiffTime_Dou_Re(1893455940), 60.0);
}

} // namespace
