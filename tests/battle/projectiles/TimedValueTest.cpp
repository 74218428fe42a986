/*
 * Steps a timed value by hand with a callback that receives the value and a done flag, and checks
 * when the callback runs, when done is reported and what is left afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/projectiles/TimedValue.h"

namespace fern {
namespace {

TEST(TimedValueTest, CallsBackEachStepAndOnceDoneAfterTheDelay) {
    TimedValue<int> timed;
    timed.duration = 0.2f;
    std::vector<bool> calls;
    auto record = [&](int value, bool done) {
        EXPECT_EQ(value, 7);
        calls.push_back(done);
    };
    EXPECT_FALSE(timed.UpdateBy(0.1f, record)) << "without a value nothing runs";
    EXPECT_TRUE(calls.empty());

    timed.Start(7);
    ASSERT_TRUE(timed.HasStarted());
    EXPECT_FALSE(timed.UpdateBy(0.1f, record));
    EXPECT_FALSE(timed.UpdateBy(0.1f, record));
    // Two steps of 0.1 reach the duration of 0.2, yet done has not been reported; that takes the
    // third step.
    EXPECT_TRUE(timed.HasFinished());
    EXPECT_TRUE(timed.UpdateBy(0.1f, record)) << "the delay is over on the step after it was reached";
    EXPECT_EQ(calls, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(timed.HasStarted()) << "the value is cleared once done";
    EXPECT_FALSE(timed.UpdateBy(0.1f, record));
}

TEST(TimedValueTest, ZeroDelayFinishesOnTheFirstStepAndStopForgets) {
    TimedValue<int> timed;
    timed.Start(1);
    timed.ChangeValue(2);
    bool doneWith2 = false;
    // The default duration is kept, so a step of zero seconds is enough, and the callback sees the
    // changed value 2, not the started 1.
    EXPECT_TRUE(timed.UpdateBy(0.f, [&](int value, bool done) { doneWith2 = done && value == 2; }));
    EXPECT_TRUE(doneWith2);

    timed.duration = 1.f;
    timed.Start(3);
    timed.Stop();
    EXPECT_FALSE(timed.HasStarted());
    EXPECT_FALSE(timed.UpdateBy(1.f, [](int, bool) { ADD_FAILURE() << "stopped values are not called back"; }));
}

} // namespace
} // namespace fern
