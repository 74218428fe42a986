// The result screen in the real "IngameScene": it opens two seconds of game time after the
// level was completed, and its retry replays the level in a fresh scene.
#include <gtest/gtest.h>

#include "battle/IngameEvents.h"
#include "battle_ui/result/ResultScreenLogic.h"
#include "engine/core/Scene.h"
#include "scenarios/BattleFixture.h"

namespace fern {
namespace {

using testing_battle::BattleFixture;
using testing_battle::BattleWorld;

TEST(ResultScreenScenarioTest, OpensTwoSecondsAfterTheLevelEndedAndRetryReplays) {
    BattleFixture battle;
    auto level = battle.world.AddLevel({BattleWorld::Gate(BattleWorld::Building("Gate", 100), 2000)});
    battle.Play(level);
    ResultScreenLogic* screen = battle.Scene().FindObjectOfType<ResultScreenLogic>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isShown());

    IngameEvents::LevelLost();
    ASSERT_EQ(battle.Metagame().completed.size(), 1u);
    battle.Step(118);
    EXPECT_FALSE(screen->isShown()) << "not before two seconds";
    battle.Step(3);
    ASSERT_TRUE(screen->isShown());
    EXPECT_FALSE(screen->model().levelWon);
    EXPECT_EQ(screen->model().oldStars, 0);

    engine::Scene* before = &battle.Scene();
    screen->ReplayCurrentLevel();
    battle.Step(3);
    engine::Scene* after = &battle.Scene();
    EXPECT_NE(after, before) << "a fresh battle scene";
    ResultScreenLogic* fresh = after->FindObjectOfType<ResultScreenLogic>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isShown());
    EXPECT_EQ(battle.Metagame().completed.size(), 1u) << "the new battle has not ended";
    EXPECT_EQ(battle.Errors(), "");
}

} // namespace
} // namespace fern
