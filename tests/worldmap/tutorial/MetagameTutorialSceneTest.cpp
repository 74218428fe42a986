// The world map's tutorial topics in the game's real scenes: a topic queued as a map task, its
// speech panel turned by taps, a highlighted button that holds the tutorial lock until it is
// pressed, topics going on from the save (or dropped when the save names what is gone), and the
// booster hint's arrow in the deck selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle_ui/ButtonController.h"
#include "battle_ui/TutorialArrowController.h"
#include "config/SpellConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Log.h"
#include "save/PlayerSaveData.h"
#include "worldmap/DeckSelectionWindow.h"
#include "worldmap/WorldMapTestSupport.h"
#include "worldmap/tutorial/MetagameTutorialController.h"
#include "worldmap/tutorial/MetagameTutorialTopics.h"
#include "worldmap/tutorial/TutorialSpeechPanel.h"

namespace fern {
namespace {

class MetagameTutorialSceneTest : public ::testing::Test, public test::WorldMapRun {
protected:
    MetagameTutorialSceneTest() {
        Save().worldMap.islands.resize(1);
        Save().worldMap.islands[0].isUnlocked = true;
        Save().worldMap.islands[0].levels.resize(1);
        Save().worldMap.islands[0].levels[0].acquiredStars = 3;
        Save().worldMap.islands[0].levels[0].claimedStars = 3;
    }

    MetagameTutorialController& Tutorial() { return *Find<MetagameTutorialController>(); }
    std::string StepName() { return Tutorial().CurrentStep() ? Tutorial().CurrentStep()->name : std::string(); }
    /// Waits for the topic to run (the map's own tasks go first).
    bool WaitForTopic() {
        for (int i = 0; i < 600 && !Tutorial().IsTutorialRunning(); ++i) Frames(1);
        return Tutorial().IsTutorialRunning();
    }

    engine::LogCapture log;
};

TEST_F(MetagameTutorialSceneTest, ATopicTakesItsTurnTurnsPagesOnTapsAndLocksEveryButtonButTheHighlightedOne) {
    Launch();
    ASSERT_TRUE(OnMap());
    auto& topics = *Find<MetagameTutorialTopics>();
    topics.StartTutorial(topics.KnownTopics().at("Topic Upgrade Hint"));
    ASSERT_EQ(Save().tutorial.topics.size(), 1u);
    ASSERT_TRUE(WaitForTopic());
    EXPECT_EQ(Tutorial().CurrentTopic()->name, "Topic Upgrade Hint");
    EXPECT_TRUE(Tutorial().view.speechPanel->IsOpen());

    Seconds(0.5f);
    Click("Dialog Background");
    Frames(2);
    EXPECT_EQ(StepName(), "Upgrade Hint Button");
    ASSERT_NE(ButtonController::HighlightedTutorialButton(), nullptr);
    EXPECT_EQ(ButtonController::HighlightedTutorialButton()->gameObject().name, "Upgrade Button");

    Click("Settings Button");  // locked out: the step goes on waiting
    Frames(2);
    EXPECT_EQ(StepName(), "Upgrade Hint Button");
    Click("Upgrade Button");
    Frames(2);
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
    EXPECT_EQ(ButtonController::HighlightedTutorialButton(), nullptr);
    EXPECT_TRUE(Save().tutorial.topics.empty());
}

TEST_F(MetagameTutorialSceneTest, AMapButtonUnderAnOpenWindowTakesTheLockOnlyOnceTheWindowIsClosed) {
    Launch();
    ASSERT_TRUE(OnMap());
    Seconds(1.f);
    Click("LeveDot 1-2");
    Seconds(0.6f);
    auto* deck = Find<DeckSelectionWindow>();
    ASSERT_TRUE(deck->IsOpen());
    auto& topics = *Find<MetagameTutorialTopics>();
    topics.StartTutorial(topics.KnownTopics().at("Topic Upgrade Hint"));
    ASSERT_TRUE(WaitForTopic());
    Seconds(0.5f);
    Click("Dialog Background");
    Seconds(0.5f);
    ASSERT_EQ(StepName(), "Upgrade Hint Button");
    EXPECT_EQ(ButtonController::HighlightedTutorialButton(), nullptr) << "the window's buttons stay usable";
    Click(deck->view.closeButton->gameObject());
    Seconds(0.6f);
    EXPECT_FALSE(deck->IsOpen());
    ASSERT_NE(ButtonController::HighlightedTutorialButton(), nullptr);
    EXPECT_EQ(ButtonController::HighlightedTutorialButton()->gameObject().name, "Upgrade Button");
    Click("Upgrade Button");
    Frames(2);
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
}

TEST_F(MetagameTutorialSceneTest, SavedTopicsGoOnAtTheirStepAndWhatTheGameNoLongerKnowsIsDropped) {
    Save().tutorial.topics = {{"Topic That Was Renamed", ""}, {"Topic Upgrades", "Step That Was Renamed"},
                              {"Topic Shop", "Shop Open"}};
    Launch();
    ASSERT_TRUE(OnMap());
    ASSERT_TRUE(WaitForTopic());
    EXPECT_EQ(Tutorial().CurrentTopic()->name, "Topic Shop");
    EXPECT_EQ(StepName(), "Shop Open");
    ASSERT_EQ(Save().tutorial.topics.size(), 1u);
    EXPECT_EQ(Save().tutorial.topics[0].topic, "Topic Shop");
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "unknown topic 'Topic That Was Renamed'"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "unknown step 'Step That Was Renamed'"));
}

TEST_F(MetagameTutorialSceneTest, TheBoosterHintOfALevelWonWithOneStarPointsAtTheDeckSelectionsBoosters) {
    // Island 1 won, on island 2 the first level with three stars and the second with one, and
    // plenty of boosters: opening 2-2 again brings the booster topic.
    for (int level = 0; level < static_cast<int>(root.world->islands[0]->levels.size()); ++level)
        Save().worldMap.MarkLevelAsCompleted({0, level}, 3);
    Save().worldMap.MarkStarsAsClaimed(0);
    Save().worldMap.UnlockIsland(1);
    Save().worldMap.ClaimIsland(1);
    Save().worldMap.MarkLevelAsCompleted({1, 0}, 3);
    Save().worldMap.MarkLevelAsCompleted({1, 1}, 1);
    Save().worldMap.MarkStarsAsClaimed(1);
    Save().worldMap.StoreLastPlayedLevel({1, 1});
    for (const auto& spell : root.world->FindAllSpellConfigs().Values()) {
        Save().spells.UnlockSpell(*spell);
        Save().spells.AddBooster(*spell, 4);
    }
    ASSERT_GE(Save().spells.CountAvailableBoosters(), 11);
    Launch();
    ASSERT_TRUE(OnMap());
    Seconds(1.f);
    Click("LeveDot 2-2");
    ASSERT_TRUE(WaitForTopic());
    EXPECT_EQ(Tutorial().CurrentTopic()->name, "Topic Boosters");
    auto* deck = Find<DeckSelectionWindow>();
    ASSERT_TRUE(deck->IsOpen());
    ASSERT_NE(deck->view.boosterHintArrow, nullptr);
    EXPECT_TRUE(deck->view.boosterHintArrow->IsShown());
    EXPECT_TRUE(deck->view.boosterHintArrow->gameObject().ActiveInHierarchy()) << "the arrow is on screen at the boosters";
    EXPECT_TRUE(Tutorial().view.speechPanel->IsOpen());
    if (const char* folder = std::getenv("FERN_TUTORIAL_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(folder);
        Screenshot((std::filesystem::path(folder) / "booster-hint.png").string());
    }

    Seconds(0.5f);
    Click("Dialog Background");
    Seconds(1.f);
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
    EXPECT_FALSE(deck->view.boosterHintArrow->IsShown());
    EXPECT_FALSE(Save().hints.IsBoosterHintUnlocked()) << "the hint cools down";
    EXPECT_TRUE(deck->IsOpen()) << "the player goes on choosing boosters";
}

} // namespace
} // namespace fern
