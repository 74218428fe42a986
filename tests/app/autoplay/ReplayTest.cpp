// Determinism: the bot's recorded actions, replayed without the bot on the same seed, give the
// same battle to the frame.
#include <gtest/gtest.h>

#include "app/autoplay/AutoplayRunner.h"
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

TEST(ReplayTest, AnActionTheHudDoesNotOfferIsReportedAndNotCarriedOut) {
    // A record that no longer matches the battle must not pass quietly: a dino that is not in
    // the hand, a shot into the ground.
    BotAction strangeDino = BotAction::BuyDino("Nessie");
    strangeDino.frame = 5;
    BotAction shotIntoTheGround = BotAction::FireShot("Rock Shot", engine::Vector2{300.f, 0.f});
    shotIntoTheGround.frame = 6;
    auto replayed = Replay(LevelId::Humanized(1, 1), 0, {strangeDino, shotIntoTheGround}, 30);
    EXPECT_NE(replayed.errors.find("the HUD does not offer what this action asks for: frame 5: buy Nessie"),
              std::string::npos)
        << replayed.errors;
    EXPECT_NE(replayed.errors.find("frame 6: shot Rock Shot at (300, 0)"), std::string::npos) << replayed.errors;
}

} // namespace
} // namespace fern
