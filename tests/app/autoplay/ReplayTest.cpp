// Determinism: the bot's recorded actions, replayed without the bot on the same seed, give the
// same battle to the frame.
#include <gtest/gtest.h>

#include "app/autoplay/AutoplaySupport.h"

namespace fern {
namespace {

using testing_autoplay::BotGame;
using testing_autoplay::Replay;

TEST(ReplayTest, RecordedActionsReplayedWithoutTheBotReachTheSameResult) {
    const LevelId level = LevelId::Humanized(1, 1);
    const auto& played = BotGame(level, 0);
    ASSERT_FALSE(played.result.actions.empty());

    auto replayed = Replay(level, 0, played.result.actions);
    EXPECT_EQ(replayed.errors, "");
    EXPECT_EQ(replayed.result.ToJsonLine(), played.result.ToJsonLine());
    EXPECT_EQ(replayed.result.actions, played.result.actions);
}

} // namespace
} // namespace fern
