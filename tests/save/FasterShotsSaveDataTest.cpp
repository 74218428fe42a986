/*
 * Checks the timer of the faster-shots boost: a start time kept as text, from which the end and
 * the remaining time are worked out with a duration and a "now" passed in by the caller. Starting
 * and stopping announce a change, while clearing an unreadable start does not.
 */
#include <gtest/gtest.h>

#include "config/LevelUpgradeCostsConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "save/FasterShotsSaveData.h"
#include "save/SaveTestSupport.h"

namespace fern {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

TEST(FasterShotsSaveData, TimerEndsStrictlyAfterItsDuration) {
    engine::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    test::AnnouncementCounter announced;
    FasterShotsSaveData boost;
    WaitDuration duration;
    duration.minutes = 30;
    duration.seconds = 15;
    const DateTime start(2026, 3, 10, 9, 0, 0, DateTimeKind::Local);
    // Without a start there is no end to pass, so the check is false.
    EXPECT_FALSE(boost.CheckTimerEnd(start, duration));
    EXPECT_EQ(boost.GetTimerEnd(start, duration), start); // no start: now

    boost.StartTimer(start);
    EXPECT_TRUE(boost.IsTimerStarted());
    const DateTime end = start + TimeSpan::FromSeconds(30 * 60 + 15);
    EXPECT_EQ(boost.GetTimerEnd(start, duration), end);
    EXPECT_EQ(boost.GetRemainingTime(start, duration), end - start);
    // The end moment itself, 09:30:15, still belongs to the boost; one tick later it is over.
    EXPECT_FALSE(boost.CheckTimerEnd(end, duration));
    EXPECT_TRUE(boost.CheckTimerEnd(end.AddTicks(1), duration));
    // The remaining time is not clamped, so it goes negative after the end.
    EXPECT_LT(boost.GetRemainingTime(end.AddSeconds(5), duration), TimeSpan());
    boost.StopTimer();
    EXPECT_FALSE(boost.IsTimerStarted());
    EXPECT_EQ(announced.Take(), 2);
    EXPECT_EQ(boost.LocalizationId(), "");
}

TEST(FasterShotsSaveData, UnparsableStartIsLoggedWithTheReadersErrorAndCleared) {
    test::AnnouncementCounter announced;
    FasterShotsSaveData boost;
    // Writing the field directly stands for a damaged save, since StartTimer would store readable
    // text.
    boost.timerStarted = "noon";
    engine::LogCapture log;
    const DateTime now(2026, 3, 10, 9, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(boost.GetTimerEnd(now, WaitDuration{}), now);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Found unparsable time string in timer: noon. Error: unparsable time string 'noon'. "
                             "Need to reset timer."));
    // The bad text is removed so that it is not reported again, and the end falls back to now.
    EXPECT_EQ(boost.timerStarted, "");
    EXPECT_EQ(announced.Take(), 0);
}

} // namespace
} // namespace fern
