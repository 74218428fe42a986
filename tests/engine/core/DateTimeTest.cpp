/*
 * Checks DateTime as a tick count with a kind attached: calendar fields, range limits, arithmetic,
 * text in RFC 1123 and ISO 8601 form, and conversion between local and universal time. Equality
 * compares ticks only, so tests that care about the kind check it separately. Conversion depends
 * on the current zone, which the zone tests set through ScopedTimeZone before converting. The
 * round-trip tests feed the output of one method back into its counterpart.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameError.h"

#include <gtest/gtest.h>

namespace fern::engine {
namespace {

// POSIX rules need no zone database, so these run the same on every machine.
constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// Positive POSIX offsets lie behind GMT: five hours in winter, four in summer. Daylight time runs
// from the second Sunday in March to the first Sunday in November.
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";
// Southern rules: daylight time starts in September and ends in April, so the calendar year both
// begins and ends in it.
constexpr const char* Auckland = "NZST-12NZDT,M9.5.0,M4.1.0/3";
constexpr const char* LordHowe = "LHST-10:30LHDT-11,M10.1.0,M4.1.0"; // half-hour daylight shift

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

TEST(DateTimeCalendar, ComponentsMatchTheCalendar) {
    struct Case {
        int year, month, day;
        int dayOfYear;
        DayOfWeek dayOfWeek;
    };
    // Day numbers show the leap rule: 1 March 1900 is 31 + 28 + 1 = 60, and 29 February 2024 is 31
    // + 29 = 60 as well.
    const Case cases[] = {
        {1, 1, 1, 1, DayOfWeek::Monday},
        {1900, 3, 1, 60, DayOfWeek::Thursday}, // 1900 is not a leap year
        {2000, 12, 31, 366, DayOfWeek::Sunday}, // 2000 is
        {2024, 2, 29, 60, DayOfWeek::Thursday},
        {2026, 12, 18, 352, DayOfWeek::Friday},
        {9999, 12, 31, 365, DayOfWeek::Friday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        const DateTime value(c.year, c.month, c.day, 13, 45, 30, 250);
        EXPECT_EQ(value.Year(), c.year);
        EXPECT_EQ(value.Month(), c.month);
        EXPECT_EQ(value.Day(), c.day);
        EXPECT_EQ(value.Hour(), 13);
        EXPECT_EQ(value.Minute(), 45);
        EXPECT_EQ(value.Second(), 30);
        EXPECT_EQ(value.Millisecond(), 250);
        EXPECT_EQ(value.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(value.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(value.Date(), DateTime(c.year, c.month, c.day));
    }
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // A tick is 100 ns, so a millisecond holds 10,000 of them and the last one begins 9,999 ticks
    // before the maximum.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
}

TEST(DateTimeCalendar, RejectsImpossibleValues) {
    EXPECT_THROW(DateTime(2023, 2, 29), GameError);
    EXPECT_THROW(DateTime(2026, 13, 1), GameError);
    EXPECT_THROW(DateTime(0, 1, 1), GameError);
    EXPECT_THROW(DateTime(2026, 1, 1, 24, 0, 0), GameError);
    // The range holds for raw ticks and for arithmetic too: a step past either end throws instead
    // of wrapping.
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), GameError);
    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), GameError);
    EXPECT_THROW(DateTime(1, 1, 1).AddTicks(-1), GameError);
}

TEST(DateTimeCalendar, ArithmeticKeepsKindAndClampsMonths) {
    const DateTime start = Local(2024, 1, 31, 10, 0, 0);
    // The day is cut to the length of the target month: 31 January plus one month gives 29
    // February in leap year 2024. Where the day fits, as in December 2022 below, it stays 31.
    EXPECT_EQ(start.AddMonths(1), Local(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(start.AddMonths(-13), Local(2022, 12, 31, 10, 0, 0));
    EXPECT_EQ(Local(2023, 3, 31).AddMonths(-1), Local(2023, 2, 28));
    EXPECT_EQ(start.AddMonths(1).Kind(), DateTimeKind::Local);
    // Fractions of a day count: 1.5 days are 36 hours, so 31 January 10:00 becomes 1 February
    // 22:00.
    EXPECT_EQ(start.AddDays(1.5), Local(2024, 2, 1, 22, 0, 0));
    // 0.1 has no exact binary form, yet the result must land on exactly 1,000,000 ticks.
    EXPECT_EQ(start.AddSeconds(0.1).Ticks() - start.Ticks(), 1'000'000);
    // Ten hours back from 10:00 is midnight, which still belongs to the same date.
    EXPECT_EQ(start.AddHours(-10).Date(), start.Date());

    const TimeSpan span = Utc(2026, 1, 2, 6) - Utc(2026, 1, 1);
    // The span is 30 hours: 30 / 24 = 1.25 days, or 30 * 60 = 1800 minutes.
    EXPECT_DOUBLE_EQ(span.TotalDays(), 1.25);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 1800.0);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 108000.0);
    // Comparison looks at the ticks only, as for the platform type the save format came from.
    EXPECT_EQ(Utc(2026, 1, 1), Local(2026, 1, 1));
    EXPECT_LT(Local(2026, 1, 1), Utc(2026, 1, 1, 0, 0, 1));
}

TEST(DateTimeFormat, Rfc1123UsesInvariantEnglishNamesAndDropsSubSeconds) {
    EXPECT_EQ(Utc(2026, 12, 17, 23, 0, 0).ToRfc1123(), "Thu, 17 Dec 2026 23:00:00 GMT");
    // The 999 ms are cut off, not rounded up, so the seconds stay at 09.
    EXPECT_EQ(DateTime(2026, 3, 1, 7, 8, 9, 999, DateTimeKind::Utc).ToRfc1123(), "Sun, 01 Mar 2026 07:08:09 GMT");
    EXPECT_EQ(Utc(5, 6, 7).ToRfc1123(), "Tue, 07 Jun 0005 00:00:00 GMT");
    EXPECT_EQ(Utc(2026, 12, 17, 23, 0, 0).ToIso8601(), "2026-12-17T23:00:00Z");
    // With no kind given there is no Z suffix. A fraction is written with seven digits, one per
    // tick: 5 ms are 50,000 ticks, hence .0050000.
    EXPECT_EQ(DateTime(2026, 12, 17, 23, 0, 0, 5).ToIso8601(), "2026-12-17T23:00:00.0050000");
}

TEST(DateTimeParse, AcceptsStoredAndIsoForms) {
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // A numeric offset is subtracted to reach universal time: 00:00 +0100 is 23:00 the day before,
    // and 20:00 -03:00 is 23:00 the same day. Text without a zone keeps its clock reading and
    // comes back as Unspecified.
    const Case cases[] = {
        {"Thu, 17 Dec 2026 23:00:00 GMT", Utc(2026, 12, 17, 23), DateTimeKind::Utc},
        {"  thu, 17 dec 2026 23:00:00 gmt  ", Utc(2026, 12, 17, 23), DateTimeKind::Utc},
        {"Thursday, 17 December 2026 23:00:00 UTC", Utc(2026, 12, 17, 23), DateTimeKind::Utc},
        {"17 Dec 2026 23:00 GMT", Utc(2026, 12, 17, 23), DateTimeKind::Utc},
        {"Fri, 18 Dec 2026 00:00:00 +0100", Utc(2026, 12, 17, 23), DateTimeKind::Utc},
        {"Thu, 7 Jan 2027 10:00:00", DateTime(2027, 1, 7, 10, 0, 0), DateTimeKind::Unspecified},
        {"2026-12-17T23:00:00Z", Utc(2026, 12, 17, 23), DateTimeKind::Utc},
        {"2026-12-17T20:00:00-03:00", Utc(2026, 12, 17, 23), DateTimeKind::Utc},
        {"2026-12-17T23:00:00.1234567Z", Utc(2026, 12, 17, 23).AddTicks(1'234'567), DateTimeKind::Utc},
        {"2026-12-17 23:00:00", DateTime(2026, 12, 17, 23, 0, 0), DateTimeKind::Unspecified},
        {"2026-12-17", DateTime(2026, 12, 17), DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(c.text, parsed));
        EXPECT_EQ(parsed, c.expected);
        // The comparison above ignores the kind, so a lost zone marker would show only here.
        EXPECT_EQ(parsed.Kind(), c.kind);
    }
}

TEST(DateTimeParse, RejectsMalformedTextAndLeavesTheOutputAlone) {
    // Covers blank input, trailing text, wrong names, fields out of range, unknown zones and
    // incomplete forms. A leap second (:60) and hour 24 are refused too.
    const char* texts[] = {
        "",
        "   ",
        "Thu, 17 Dec 2026 23:00:00 GMT trailing",
        "Thu, 17 Dec 2026 23:00:00 GMTX",
        "Fri, 17 Dec 2026 23:00:00 GMT", // wrong day name for the date
        "Thu, 32 Dec 2026 23:00:00 GMT",
        "Thu, 17 Dex 2026 23:00:00 GMT",
        "Thu, 17 Dec 26 23:00:00 GMT",
        "Thu, 17 Dec 2026 24:00:00 GMT",
        "Thu, 17 Dec 2026 23:00:60 GMT",
        "Thu, 17 Dec 2026 23:00:00 CET",
        "2026-02-29T00:00:00Z",
        "2026-12-17T23:00:00Zjunk",
        "2026-12-17T23:00:00+25:00",
        "2026-12-17T",
        "2026/12/17",
        "0000-01-01",
        "unparsable",
    };
    // The sentinel differs from a default DateTime in value, so a parser that clears or half-fills
    // its output before failing is caught.
    const DateTime sentinel = Utc(2001, 2, 3);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        DateTime out = sentinel;
        EXPECT_FALSE(DateTime::TryParse(text, out));
        EXPECT_EQ(out, sentinel);
        EXPECT_EQ(out.Kind(), DateTimeKind::Utc);
    }
}

TEST(DateTimeParse, ReadsBackWhatItWrites) {
    // Whole seconds only, because the RFC 1123 form drops anything smaller. The first and last
    // values sit at the two ends of the year range.
    for (const DateTime& value : {Utc(1, 1, 1), Utc(2024, 2, 29, 12, 34, 56), Utc(9999, 12, 31, 23, 59, 59)}) {
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(value.ToRfc1123(), parsed)) << value.ToRfc1123();
        EXPECT_EQ(parsed, value);
        ASSERT_TRUE(DateTime::TryParse(value.ToIso8601(), parsed)) << value.ToIso8601();
        EXPECT_EQ(parsed, value);
    }
}

TEST(DateTimeZones, ConvertsAheadAndBehindGmt) {
    {
        ScopedTimeZone zone(Berlin);
        // Berlin is one hour ahead in winter, so local midnight is 23:00 the day before. In July
        // it is two hours ahead, and 12:00 becomes 10:00.
        EXPECT_EQ(Local(2026, 12, 18).ToUniversalTime(), Utc(2026, 12, 17, 23));
        EXPECT_EQ(Local(2026, 7, 1, 12).ToUniversalTime(), Utc(2026, 7, 1, 10));
        EXPECT_EQ(Utc(2026, 12, 17, 23).ToLocalTime(), Local(2026, 12, 18));
        EXPECT_EQ(Utc(2026, 12, 17, 23).ToLocalTime().Kind(), DateTimeKind::Local);
        // Unspecified is read as local going to universal time and as universal going to local.
        EXPECT_EQ(DateTime(2026, 12, 18).ToUniversalTime(), Utc(2026, 12, 17, 23));
        EXPECT_EQ(DateTime(2026, 12, 17, 23, 0, 0).ToLocalTime(), Local(2026, 12, 18));
    }
    {
        ScopedTimeZone zone(NewYork);
        // Behind GMT the hours are added: 20:00 + 5 is 01:00 the next day in January, and 20:00 +
        // 4 is midnight in July.
        EXPECT_EQ(Local(2026, 1, 15, 20).ToUniversalTime(), Utc(2026, 1, 16, 1));
        EXPECT_EQ(Local(2026, 7, 15, 20).ToUniversalTime(), Utc(2026, 7, 16, 0));
    }
    {
        ScopedTimeZone zone("UTC0");
        EXPECT_EQ(Local(2026, 7, 1, 12).ToUniversalTime(), Utc(2026, 7, 1, 12));
    }
}

TEST(DateTimeZones, EveryInstantOfAYearSurvivesTheRoundTrip) {
    for (const char* rules : {Berlin, NewYork, Auckland, LordHowe}) {
        ScopedTimeZone zone(rules);
        SCOPED_TRACE(rules);
        // Every 15 minutes through 2026: covers both transitions of each zone, including the
        // repeated hour, where only the remembered daylight flag tells the two readings apart.
        for (DateTime t = Utc(2026, 1, 1); t < Utc(2027, 1, 1); t = t.AddMinutes(15)) {
            // Convert back from this very value. A DateTime rebuilt from its year, month and hour
            // would lack the daylight flag and fail in the repeated hour.
            const DateTime local = t.ToLocalTime();
            ASSERT_EQ(local.ToUniversalTime(), t) << t.ToIso8601() << " -> " << local.ToIso8601();
        }
    }
}

TEST(DateTimeZones, AmbiguousAndMissingReadingsFollowStandardTime) {
    ScopedTimeZone zone(Berlin);
    // 25 Oct 2026: 03:00 CEST becomes 02:00 CET, so 02:30 happens twice.
    const DateTime first = Utc(2026, 10, 25, 0, 30);
    const DateTime second = Utc(2026, 10, 25, 1, 30);
    // 00:30 + 2 hours and 01:30 + 1 hour both read 02:30.
    EXPECT_EQ(first.ToLocalTime(), Local(2026, 10, 25, 2, 30));
    EXPECT_EQ(second.ToLocalTime(), Local(2026, 10, 25, 2, 30));
    // A reading built by hand carries no daylight flag, so standard time applies: 02:30 - 1 hour =
    // 01:30 universal, the second of the two instants.
    EXPECT_EQ(Local(2026, 10, 25, 2, 30).ToUniversalTime(), second);
    // 29 Mar 2026: 02:00 CET jumps to 03:00 CEST; 02:30 never shows on a clock.
    EXPECT_EQ(Local(2026, 3, 29, 2, 30).ToUniversalTime(), Utc(2026, 3, 29, 1, 30));
    // A local day across the spring change is 23 real hours long.
    EXPECT_DOUBLE_EQ((Local(2026, 3, 30).ToUniversalTime() - Local(2026, 3, 29).ToUniversalTime()).TotalHours(), 23);
}

} // namespace
} // namespace fern::engine
