// The map tutorial inside the upgrade window: each highlight finds its element (the dino tab,
// the first dino's card, the buy, skip, equip and close buttons) and shows the arrow there; a
// topic walks the player through a training step by step; and a player who is ahead of the
// topic (trained already, the window open already, the map left half-way) never blocks it.
#include <gtest/gtest.h>

#include <string>

#include "battle_ui/ButtonController.h"
#include "config/DinoUnitConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "worldmap/WorldMapTestSupport.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/tutorial/MetagameTutorialController.h"
#include "worldmap/tutorial/MetagameTutorialTopics.h"
#include "worldmap/upgrade/UpgradeDetailsDialog.h"
#include "worldmap/upgrade/UpgradeWindow.h"

namespace fern {
namespace {

class UpgradeWindowTutorialTest : public ::testing::Test, public test::WorldMapRun {
protected:
    engine::ScopedClockOverride clock{engine::DateTime(2026, 6, 10, 12, 0, 0, engine::DateTimeKind::Utc)};
    engine::LogCapture log;

    UpgradeWindowTutorialTest() {
        Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
        Save().worldMap.MarkStarsAsClaimed(0);
        Save().currency.coins = 500;
        Save().currency.diamonds = 50;
        for (const char* name : {"Snappy", "Spitty"}) {
            DinoSaveData& dino = Save().dinos.GetOrCreateDino(*assets.database->Require<DinoUnitConfig>(name));
            dino.isUnlocked = dino.isClaimed = true;
            dino.collectedCards = 5;
        }
        // Spitty has an item waiting to be equipped.
        Save().dinos.GetOrCreateDino(*assets.database->Require<DinoUnitConfig>("Spitty")).aquiredItemLevel = 2;
    }

    UpgradeWindow& Upgrade() { return *Find<WorldMapWindowsManager>()->windows.upgradeWindow; }
    MetagameTutorialController& Tutorial() { return *Find<MetagameTutorialController>(); }
    std::string StepName() { return Tutorial().CurrentStep() ? Tutorial().CurrentStep()->name : std::string(); }
    void StartTopic(const std::string& topic) {
        auto& topics = *Find<MetagameTutorialTopics>();
        topics.StartTutorial(topics.KnownTopics().at(topic));
        for (int i = 0; i < 600 && !Tutorial().IsTutorialRunning(); ++i) Frames(1);
        ASSERT_TRUE(Tutorial().IsTutorialRunning()) << topic;
    }
    void LaunchOnMap() {
        Launch();
        ASSERT_TRUE(OnMap());
        Seconds(1.f);
    }
    /// Reads the speech panel's page and taps it on.
    void TapSpeech() {
        Seconds(0.5f);
        Click("Dialog Background");
        Seconds(0.5f);
    }
    /// Whether `object` shows a tutorial arrow (its own or one further down, as on a card).
    static bool ShowsArrow(engine::GameObject& object) {
        if (object.name == "Tutorial Arrow" && object.ActiveInHierarchy()) return true;
        for (std::size_t i = 0; i < object.transform().childCount(); ++i)
            if (ShowsArrow(object.transform().GetChild(i).gameObject())) return true;
        return false;
    }
    /// Points the window at `highlight` and checks the arrow and the lock are on `expected` alone.
    void ExpectHighlightOn(MetagameTutorialHighlight highlight, const std::string& expected, bool takesLock) {
        Upgrade().SetTutorialHighlight({highlight, false});
        Frames(2);
        engine::Button* target = Upgrade().TutorialTarget();
        ASSERT_NE(target, nullptr) << expected;
        EXPECT_EQ(target->gameObject().name, expected);
        EXPECT_TRUE(ShowsArrow(target->gameObject())) << expected;
        ButtonController* locked = ButtonController::HighlightedTutorialButton();
        if (takesLock) {
            ASSERT_NE(locked, nullptr) << expected;
            EXPECT_EQ(locked->view.button, target) << expected;
        } else {
            EXPECT_EQ(locked, nullptr) << expected;
        }
        Upgrade().SetTutorialHighlight({});
        Frames(2);
        EXPECT_FALSE(ShowsArrow(target->gameObject())) << expected;
        EXPECT_EQ(ButtonController::HighlightedTutorialButton(), nullptr) << expected;
        EXPECT_EQ(Upgrade().TutorialTarget(), nullptr);
    }
};

TEST_F(UpgradeWindowTutorialTest, EachHighlightPointsAtItsElementAndOnlyItsButtonHoldsTheLock) {
    LaunchOnMap();
    Click("Upgrade Button");
    Seconds(1.f);
    ASSERT_TRUE(Upgrade().IsOpen());
    ExpectHighlightOn(MetagameTutorialHighlight::UpgradeDinoTab, "Dinos Tab Button", true);
    ExpectHighlightOn(MetagameTutorialHighlight::UpgradeClose, "Close Button", true);
    // Not on screen (the hero tab shows): nothing to point at.
    Upgrade().SetTutorialHighlight({MetagameTutorialHighlight::UpgradeGotoSnappy, false});
    EXPECT_EQ(Upgrade().TutorialTarget(), nullptr);
    Upgrade().SetTutorialHighlight({});

    Click("Dinos Tab Button");
    Frames(2);
    // The card's arrow points without a lock: the card is no game button.
    ExpectHighlightOn(MetagameTutorialHighlight::UpgradeGotoSnappy, "Upgrade Card Snappy", false);

    Click("Upgrade Card Snappy");
    Frames(2);
    ExpectHighlightOn(MetagameTutorialHighlight::UpgradeBuy, "Details Buy Button", true);
    ExpectHighlightOn(MetagameTutorialHighlight::UpgradeDetailsClose, "Details Close Button", true);
    // Training: the skip button takes the buy button's place once the buy lock is over.
    Click("Details Buy Button");
    Seconds(1.f);
    Upgrade().SetTutorialHighlight({MetagameTutorialHighlight::UpgradeBuy, false});
    EXPECT_EQ(Upgrade().TutorialTarget(), nullptr) << "no buy button while training";
    Upgrade().SetTutorialHighlight({});
    ExpectHighlightOn(MetagameTutorialHighlight::UpgradeSkip, "Details Skip Button", true);

    Click("Details Close Button");
    Frames(2);
    Click("Upgrade Card Spitty");
    Frames(2);
    ExpectHighlightOn(MetagameTutorialHighlight::UpgradeEquipItem, "Details Equip Button", true);
}

TEST_F(UpgradeWindowTutorialTest, TheUpgradeTopicWalksThroughATrainingAndGoesPastWhatThePlayerDidBefore) {
    LaunchOnMap();
    // The player trains Snappy before any arrow asks.
    Click("Upgrade Button");
    Seconds(1.f);
    Click("Dinos Tab Button");
    Frames(2);
    Click("Upgrade Card Snappy");
    Frames(2);
    Click("Details Buy Button");
    Seconds(1.f);
    Click("Details Close Button");
    Frames(2);
    Click("Close Button");
    Seconds(1.f);
    ASSERT_FALSE(Upgrade().IsOpen());

    StartTopic("Topic Upgrades");
    TapSpeech();
    // Each step goes on when the player does what it asks, on the element it points at.
    const std::pair<const char*, const char*> walk[] = {
        {"Upgrades Button", "Upgrade Button"}, {"Upgrades Dino Tab", "Dinos Tab Button"}, {"Upgrades Snappy Card", "Upgrade Card Snappy"}};
    for (const auto& [step, widget] : walk) {
        ASSERT_EQ(StepName(), step);
        Click(widget);
        Seconds(1.f);
    }
    // Snappy trains already: the buy step has nothing to press and goes on.
    EXPECT_EQ(StepName(), "Upgrades Train");
    Seconds(MetagameTutorialController::kMissingElementSeconds + 0.2f);
    EXPECT_TRUE(log.Contains("Upgrades Train: nothing to press for UpgradeBuy"));
    ASSERT_EQ(StepName(), "Upgrades Skip Intro");
    TapSpeech();
    ASSERT_EQ(StepName(), "Upgrades Skip");
    Click("Details Skip Button");
    Frames(3);
    EXPECT_FALSE(Save().dinos.GetDino(*assets.database->Require<DinoUnitConfig>("Snappy")).HasTrainingTimerStarted());
    ASSERT_EQ(StepName(), "Upgrades Details Close");
    Click("Details Close Button");
    Frames(2);
    ASSERT_EQ(StepName(), "Upgrades Close");
    Click("Close Button");
    Seconds(1.f);
    EXPECT_FALSE(Tutorial().IsTutorialRunning());
    EXPECT_EQ(ButtonController::HighlightedTutorialButton(), nullptr);
    EXPECT_TRUE(Save().tutorial.topics.empty());
}

TEST_F(UpgradeWindowTutorialTest, AStepAskingForTheOpenWindowEndsAtOnceWhenItIsOpenAlready) {
    LaunchOnMap();
    Click("Upgrade Button");
    Seconds(1.f);
    ASSERT_TRUE(Upgrade().IsOpen());
    StartTopic("Topic Upgrade Hint");
    TapSpeech();
    EXPECT_FALSE(Tutorial().IsTutorialRunning()) << StepName();
    EXPECT_EQ(ButtonController::HighlightedTutorialButton(), nullptr) << "the window's buttons stay usable";
    Click("Close Button");
    Seconds(1.f);
    EXPECT_FALSE(Upgrade().IsOpen());
}

TEST_F(UpgradeWindowTutorialTest, ClosingTheWindowHalfWayLeavesOutTheRestOfItsSteps) {
    LaunchOnMap();
    StartTopic("Topic Upgrades");
    TapSpeech();
    Click("Upgrade Button");
    Seconds(1.f);
    Click("Dinos Tab Button");
    Seconds(1.f);
    ASSERT_EQ(StepName(), "Upgrades Snappy Card");
    Click("Close Button");  // the card's arrow holds no lock
    Frames(2);
    EXPECT_FALSE(Tutorial().IsTutorialRunning()) << StepName();
    EXPECT_TRUE(log.Contains("Upgrades Snappy Card: the upgrade window was closed"));
    EXPECT_FALSE(log.Contains("Metagame Tutorial Step started Upgrades Train")) << "the steps left out never start";
    EXPECT_TRUE(Save().tutorial.topics.empty());
}

TEST_F(UpgradeWindowTutorialTest, ATopicLeftInsideTheWindowGoesOnAtTheStepThatOpensIt) {
    Save().tutorial.topics = {{"Topic Upgrades", "Upgrades Skip"}};
    LaunchOnMap();
    for (int i = 0; i < 600 && !Tutorial().IsTutorialRunning(); ++i) Frames(1);
    EXPECT_EQ(StepName(), "Upgrades Button");
    ASSERT_NE(ButtonController::HighlightedTutorialButton(), nullptr);
    EXPECT_EQ(ButtonController::HighlightedTutorialButton()->gameObject().name, "Upgrade Button");
}

} // namespace
} // namespace fern
