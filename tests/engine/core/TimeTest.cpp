/*
 * Checks the static game clock: scaled time follows the time scale, unscaled time does not, and
 * bad input is refused. The clock is shared by the whole process, so the fixture resets it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameError.h"
#include "engine/core/Time.h"

namespace fern::engine {
namespace {

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, ScaledTimeFollowsTheScaleUnscaledDoesNot) {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    Time::AdvanceFrame(0.5f);
    Time::SetTimeScale(0.0f);
    Time::AdvanceFrame(0.5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.5f);
    Time::SetTimeScale(2.0f);
    Time::AdvanceFrame(0.25f);
    EXPECT_EQ(Time::deltaTime(), 0.5f);
    // Scaled: 0.5 + 0 + 0.5 * 0.5... is not the sum here; the three frames add 0.5 * 1, 0.5 * 0
    // and 0.25 * 2, which is 1.0. Unscaled they add 1.25, and the paused frame still counts as a
    // frame.
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.25f);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(TimeTest, RejectsImpossibleValues) {
    EXPECT_THROW(Time::SetTimeScale(-1.0f), GameError);
    // NaN needs its own check, since a test for scale < 0 is false for it.
    EXPECT_THROW(Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN()), GameError);
    EXPECT_THROW(Time::AdvanceFrame(-0.1f), GameError);
    // Refused calls leave the scale and the frame count as they were.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
}

} // namespace
} // namespace fern::engine
