/*
 * Checks that Clock follows the system time until a test replaces it with a fixed instant, an
 * offset or a scoped override. That replacement and the time zone outlive a single call, so tests
 * undo them, by passing std::nullopt or by letting a scoped object end. Nested overrides must
 * unwind to the value the outer one last held.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace fern::engine {
namespace {

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

TEST(DateTimeClock, ReadsTheSystemClockByDefault) {
    // An override left behind by an earlier test would make the readings below meaningless.
    ASSERT_FALSE(Clock::IsReplaced());
    const DateTime before = Clock::SystemUtcNow();
    const DateTime now = Clock::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GE(now, before);
    EXPECT_LT((now - before).TotalSeconds(), 5.0);
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
}

TEST(DateTimeClock, FixedNowIsSeenInUniversalAndLocalTime) {
    // The POSIX sign is reversed: CET-1 is one hour ahead of GMT, so 23:30 on the 17th reads 00:30
    // on the 18th.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    Clock::SetNowForTesting(Utc(2026, 12, 17, 23, 30));
    EXPECT_EQ(Clock::UtcNow(), Utc(2026, 12, 17, 23, 30));
    EXPECT_EQ(Clock::Now(), DateTime(2026, 12, 18, 0, 30, 0, DateTimeKind::Local));
    // A local "now" names the same instant.
    Clock::SetNowForTesting(DateTime(2026, 12, 18, 0, 30, 0, DateTimeKind::Local));
    EXPECT_EQ(Clock::UtcNow(), Utc(2026, 12, 17, 23, 30));
    Clock::SetNowForTesting(std::nullopt);
    EXPECT_FALSE(Clock::IsReplaced());
}

TEST(DateTimeClock, OffsetSimulatesTimePassing) {
    ScopedClockOverride clock(Utc(2026, 1, 1));
    Clock::SetOffset(TimeSpan::FromDays(3));
    EXPECT_EQ(Clock::UtcNow(), Utc(2026, 1, 4));
    // Offsets replace each other and do not add up, so zero returns to 1 January.
    Clock::SetOffset(TimeSpan());
    EXPECT_EQ(Clock::UtcNow(), Utc(2026, 1, 1));
}

TEST(DateTimeClock, ScopedOverridesNestAndRestore) {
    {
        ScopedClockOverride outer(Utc(2026, 1, 1));
        outer.Advance(TimeSpan::FromMinutes(90));
        EXPECT_EQ(Clock::UtcNow(), Utc(2026, 1, 1, 1, 30));
        {
            ScopedClockOverride inner(Utc(2030, 5, 5));
            EXPECT_EQ(Clock::UtcNow(), Utc(2030, 5, 5));
            inner.Set(Utc(2031, 1, 1));
            EXPECT_EQ(Clock::UtcNow(), Utc(2031, 1, 1));
        }
        // The outer clock comes back with its 90 minutes of advance, not with its starting value.
        EXPECT_EQ(Clock::UtcNow(), Utc(2026, 1, 1, 1, 30));
    }
    EXPECT_FALSE(Clock::IsReplaced());
}

TEST(DateTimeClock, ScopedTimeZoneRestoresTheZone) {
    const DateTime instant = Utc(2026, 7, 1, 12);
    const DateTime localBefore = instant.ToLocalTime();
    {
        ScopedTimeZone zone("JST-9");
        EXPECT_EQ(instant.ToLocalTime().Hour(), 21);
    }
    EXPECT_EQ(instant.ToLocalTime(), localBefore);
}

} // namespace
} // namespace fern::engine
