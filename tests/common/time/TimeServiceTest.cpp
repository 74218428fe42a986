#include "common/time/TimeService.h"

#include "engine/core/Clock.h"
#include "engine/core/GameError.h"

#include <gtest/gtest.h>

#include <optional>

namespace fern {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// Runs under a zone one hour ahead of GMT (with daylight saving) and a frozen clock.
class TimeServiceTest : public ::testing::Test {
protected:
    void SetNow(const DateTime& local) { clock.Set(local); }
    std::string MessageOf(const std::string& text) {
        try {
            TimeService::ReadToLocalTime(text);
        } catch (const engine::GameError& e) {
            return e.what();
        }
        return "(no error)";
    }

    engine::ScopedTimeZone zone{Berlin};
    engine::ScopedClockOverride clock{Local(2026, 12, 18, 10, 0, 0)};
    TimeService service;
};

TEST_F(TimeServiceTest, IsAConfigAssetNamedTimeService) {
    EXPECT_STREQ(service.TypeName(), "TimeService");
    EXPECT_STREQ(service.CloneAsset()->TypeName(), "TimeService");
}

TEST_F(TimeServiceTest, StoredTextIsGmtAndLocalMidnightAheadOfGmtIsThePreviousDay) {
    EXPECT_EQ(TimeService::WriteGmtTime(Local(2026, 12, 18)), "Thu, 17 Dec 2026 23:00:00 GMT");
    EXPECT_EQ(TimeService::WriteGmtTime(DateTime(2026, 12, 18, 0, 0, 0, DateTimeKind::Utc)),
              "Fri, 18 Dec 2026 00:00:00 GMT");
    EXPECT_EQ(TimeService::WriteGmtTime(Local(2026, 7, 1)), "Tue, 30 Jun 2026 22:00:00 GMT"); // summer time
    EXPECT_EQ(service.TodayAsString(), "Thu, 17 Dec 2026 23:00:00 GMT");
    clock.Advance(TimeSpan::FromMilliseconds(1500.7));
    EXPECT_EQ(service.NowAsString(), "Fri, 18 Dec 2026 09:00:01 GMT");
}

TEST_F(TimeServiceTest, ReadingTheStoredTextGivesTheLocalTimeToTheSecond) {
    for (const char* rules : {Berlin, NewYork, "UTC0"}) {
        engine::ScopedTimeZone other(rules);
        SCOPED_TRACE(rules);
        for (const DateTime& t : {Local(2026, 12, 18).AddMilliseconds(999), Local(2026, 7, 1, 23, 59, 59),
                                  Local(2026, 1, 1, 0, 0, 1)}) {
            const DateTime read = TimeService::ReadToLocalTime(TimeService::WriteGmtTime(t));
            EXPECT_EQ(read, DateTime(t.Ticks() - t.Ticks() % TimeSpan::TicksPerSecond));
            EXPECT_EQ(read.Kind(), DateTimeKind::Local);
        }
    }
    // The repeated hour at the end of summer time keeps the instant it came from.
    const DateTime firstPass = DateTime(2026, 10, 25, 0, 30, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(TimeService::WriteGmtTime(TimeService::ReadToLocalTime(TimeService::WriteGmtTime(firstPass))),
              "Sun, 25 Oct 2026 00:30:00 GMT");
}

TEST_F(TimeServiceTest, UnparsableTextRaisesTheErrorWithTheText) {
    EXPECT_EQ(MessageOf(""), "unparsable time string ''");
    EXPECT_EQ(MessageOf("yesterday"), "unparsable time string 'yesterday'");
    EXPECT_EQ(MessageOf("Thu, 17 Dec 2026 23:00:00 GMT!"), "unparsable time string 'Thu, 17 Dec 2026 23:00:00 GMT!'");
}

TEST_F(TimeServiceTest, TodayIsLocalMidnightAndTheDailySeedChangesAtLocalMidnight) {
    EXPECT_EQ(service.Today(), Local(2026, 12, 18));
    EXPECT_EQ(service.Today().Kind(), DateTimeKind::Local);
    EXPECT_EQ(service.Tommorow(), Local(2026, 12, 19));
    EXPECT_EQ(service.DailySeed(), 2026352);

    SetNow(Local(2026, 12, 17, 23, 59, 59)); // 22:59:59 GMT
    EXPECT_EQ(service.DailySeed(), 2026351);
    SetNow(Local(2026, 12, 18, 0, 30)); // still the 17th in GMT
    EXPECT_EQ(service.DailySeed(), 2026352);
    SetNow(Local(2024, 12, 31, 12));
    EXPECT_EQ(service.DailySeed(), 2024366);
}

TEST_F(TimeServiceTest, RemainingTimeCountsUpToTheNextWholeSecond) {
    struct Case {
        double secondsLeft;
        const char* minutesSeconds;
        const char* dayHourMinuteSecond;
    };
    const Case cases[] = {
        {61.5, "1:02", "1min 2s"},
        {0.4, "0:01", "1s"},
        {0.0, "0:01", "1s"},
        {545.0, "9:06", "9min 6s"},
        {59.2, "1:00", "1min "},
        {3600.0, "60:01", "1h 1s"},
        {86400.0 + 7200.0 + 4.0, "1560:05", "1d 2h 5s"},
        {-0.5, "0:00", ""},
        {-1.5, "0:-01", ""},
    };
    const DateTime now = service.GetLocalTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        const DateTime end = now.AddSeconds(c.secondsLeft);
        EXPECT_EQ(service.HumanTimeMinutesSecondsRemaining(end), c.minutesSeconds);
        EXPECT_EQ(service.HumanTimeDayHourMinutesSecondsRemaining(end), c.dayHourMinuteSecond);
    }
    const auto parts = service.DayHourMinutesSecondsRemaining(now.AddSeconds(2 * 86400 + 3 * 3600 + 4 * 60 + 4.5));
    EXPECT_EQ(parts.days, 2);
    EXPECT_EQ(parts.hours, 3);
    EXPECT_EQ(parts.minutes, 4);
    EXPECT_EQ(parts.seconds, 5);
    const auto past = service.MinutesSecondsRemaining(now.AddSeconds(-30.5));
    EXPECT_EQ(past.minutes, 0);
    EXPECT_EQ(past.seconds, -30);
}

TEST_F(TimeServiceTest, DurationsAreSinglePrecisionAndRealElapsedTime) {
    const DateTime start = Local(2026, 12, 18, 10);
    EXPECT_FLOAT_EQ(TimeService::DurationInSeconds(start, start.AddSeconds(90.25)), 90.25f);
    EXPECT_FLOAT_EQ(TimeService::DurationInMinutes(start, start.AddSeconds(90)), 1.5f);
    EXPECT_FLOAT_EQ(TimeService::DurationInSeconds(start, start.AddSeconds(-2)), -2.0f);
    // Across the spring change the wall clock shows 3 hours but only 2 pass.
    EXPECT_FLOAT_EQ(TimeService::DurationInMinutes(Local(2026, 3, 29, 1), Local(2026, 3, 29, 4)), 120.0f);
    // A stored universal time and a local "now" are compared as instants.
    EXPECT_FLOAT_EQ(TimeService::DurationInSeconds(Local(2026, 12, 18, 1), DateTime(2026, 12, 18, 0, 0, 0,
                                                                                       DateTimeKind::Utc)),
                    0.0f);
}

TEST_F(TimeServiceTest, TimeTillTomorrowCountsToTheNextLocalMidnight) {
    struct Case {
        DateTime now;
        int hours, minutes;
    };
    const Case cases[] = {
        {Local(2026, 12, 18, 23, 30), 0, 31},
        {Local(2026, 12, 18, 23, 59, 30), 0, 1},
        {Local(2026, 12, 18), 24, 1},
        {Local(2026, 12, 18, 10, 15, 20), 13, 45},
        {Local(2026, 3, 29), 23, 1}, // the day the clocks go forward has 23 hours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToIso8601());
        SetNow(c.now);
        const auto left = service.TimeTillTomorrow();
        EXPECT_EQ(left.hours, c.hours);
        EXPECT_EQ(left.minutes, c.minutes);
    }
}

} // namespace
} // namespace fern
