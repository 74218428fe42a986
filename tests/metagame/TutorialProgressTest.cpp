// The tutorials' progress in the player record, as the metagame controller keeps it from the
// tutorials' reports, and as it comes back from the stored document.
#include <gtest/gtest.h>

#include "metagame/MetagameControllerFixture.h"
#include "metagame/MetagameEvents.h"
#include "save/PlayerSaveData.h"

namespace fern::test {
namespace {

using TutorialProgressTest = MetagameControllerFixture;

TEST_F(TutorialProgressTest, TheBattleTutorialsStepIsKeptUntilItsTutorialFinishes) {
    Enable();
    Step();
    MetagameEvents::IngameTutorialStep(LevelId(0, 0), "Tutorial 1-1 Egg");
    MetagameEvents::IngameTutorialStep(LevelId(0, 0), "Tutorial 1-1 Buy Dino");
    EXPECT_EQ(Save().tutorial.IngameStepFor(LevelId(0, 0)), "Tutorial 1-1 Buy Dino");
    EXPECT_EQ(Save().tutorial.IngameStepFor(LevelId(0, 1)), "");

    MetagameEvents::IngameTutorialFinished(LevelId(0, 1));  // another level's: nothing
    EXPECT_EQ(Save().tutorial.IngameStepFor(LevelId(0, 0)), "Tutorial 1-1 Buy Dino");
    MetagameEvents::IngameTutorialFinished(LevelId(0, 0));
    EXPECT_EQ(Save().tutorial.IngameStepFor(LevelId(0, 0)), "");
}

TEST_F(TutorialProgressTest, MapTopicsAreKeptInQueueOrderWithTheirStepUntilTheyFinish) {
    Enable();
    Step();
    MetagameEvents::MetagameTutorialQueued("Shop Topic");
    MetagameEvents::MetagameTutorialQueued("Chest Topic");
    MetagameEvents::MetagameTutorialQueued("Shop Topic");  // queued twice: kept once
    MetagameEvents::MetagameTutorialStep("Chest Topic", "Chest Open");
    ASSERT_EQ(Save().tutorial.topics.size(), 2u);
    EXPECT_EQ(Save().tutorial.topics[0].topic, "Shop Topic");
    EXPECT_EQ(Save().tutorial.topics[0].step, "");
    EXPECT_EQ(Save().tutorial.topics[1].step, "Chest Open");

    MetagameEvents::MetagameTutorialFinished("Shop Topic");
    ASSERT_EQ(Save().tutorial.topics.size(), 1u);
    EXPECT_EQ(Save().tutorial.topics[0].topic, "Chest Topic");
}

TEST_F(TutorialProgressTest, ProgressSurvivesTheStoredDocumentAndAnOlderDocumentHasNone) {
    Save().tutorial.RecordIngameStep(LevelId(0, 2), "Tutorial 1-3 Thrower");
    Save().tutorial.RecordTopicStep("Chest Topic", "Chest Open");
    PlayerSaveData copy;
    copy.FromJson(Save().ToJson());
    EXPECT_EQ(copy.tutorial.IngameStepFor(LevelId(0, 2)), "Tutorial 1-3 Thrower");
    ASSERT_NE(copy.tutorial.FindTopic("Chest Topic"), nullptr);
    EXPECT_EQ(copy.tutorial.FindTopic("Chest Topic")->step, "Chest Open");

    PlayerSaveData older;
    older.FromJson(R"({"plainText": "Water", "version": 0})");
    EXPECT_EQ(older.tutorial.ingameStep, "");
    EXPECT_TRUE(older.tutorial.topics.empty());
}

} // namespace
} // namespace fern::test
