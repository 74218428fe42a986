// The upgrade window clicked through as a player does: a dino trained and its training skipped
// with diamonds, a hero stat trained until its timer runs out (and a clock turned back while it
// shows), a shot levelled up at once, an item equipped, too few coins leading to the shop, and
// the window opened from the deck selection straight on a dino's details.
#include <gtest/gtest.h>

#include "config/DinoUnitConfig.h"
#include "config/GameConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "config/ShotConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "save/UpgradeCosts.h"
#include "worldmap/WorldMapTestSupport.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/shop/ShopWindow.h"
#include "worldmap/upgrade/UpgradeDetailsDialog.h"
#include "worldmap/upgrade/UpgradeWindow.h"
#include "widgets/RewardCardController.h"

namespace fern {
namespace {

class UpgradeWindowTest : public ::testing::Test, public test::WorldMapRun {
protected:
    engine::ScopedClockOverride clock{engine::DateTime(2026, 6, 10, 12, 0, 0, engine::DateTimeKind::Utc)};

    WorldMapWindowsManager& Windows() { return *Find<WorldMapWindowsManager>(); }
    UpgradeWindow& Upgrade() { return *Windows().windows.upgradeWindow; }
    UpgradeDetailsDialog& Details() { return *Upgrade().view.detailsDialog; }
    engine::Ref<DinoUnitConfig> Snappy() { return assets.database->Get<DinoUnitConfig>("Snappy"); }
    engine::Ref<ShotConfig> RockShot() { return assets.database->Get<ShotConfig>("Rock Shot"); }
    const HeroUnitConfig& Hero() { return *root.game->hero; }

    void PrepareMap(int coins, int diamonds, bool shopOpen = false) {
        Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
        Save().worldMap.MarkStarsAsClaimed(0);
        if (shopOpen) {
            Save().unlockables.Unlock(*root.shop->featureUnlock);
            Save().unlockables.FindUnlock(*root.shop->featureUnlock)->wasClaimed = true;
        }
        Save().currency.coins = coins;
        Save().currency.diamonds = diamonds;
        DinoSaveData& snappy = Save().dinos.GetOrCreateDino(*Snappy());
        snappy.isUnlocked = snappy.isClaimed = true;
        snappy.collectedCards = 5;
        ShotSaveData& rock = Save().shots.GetOrCreateShot(*RockShot());
        rock.isUnlocked = rock.isClaimed = true;
        rock.collectedCards = 10;
    }
    void OpenUpgrades() {
        Launch();
        ASSERT_TRUE(OnMap());
        Seconds(1.f);
        Click("Upgrade Button");
        Seconds(1.f);
        ASSERT_TRUE(Upgrade().IsOpen());
    }
    void OpenCard(const std::string& tab, const std::string& unit) {
        Click(tab);
        Frames(2);
        Click("Upgrade Card " + unit);
        Frames(2);
        ASSERT_TRUE(Details().IsShown()) << unit;
    }
    bool Shown(const std::string& name) { return Named(name) != nullptr; }
};

TEST_F(UpgradeWindowTest, ADinoTrainsAndItsTrainingIsSkippedWithDiamonds) {
    PrepareMap(500, 50);
    OpenUpgrades();
    OpenCard("Dinos Tab Button", "Snappy");
    EXPECT_FALSE(Shown("Main Content")) << "the tabs hide under the details";
    const auto* card =
        Details().view.cardHolder->transform().GetChild(0).gameObject().GetComponent<RewardCardController>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->view.cardTitle->text, "Snappy") << "the card's name plate is filled";
    EXPECT_TRUE(card->view.cardTitle->gameObject().activeSelf());
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(Snappy()->upgrade.costs.get(), 1);

    engine::GameObject* buy = Named("Details Buy Button");
    ASSERT_NE(buy, nullptr);
    Click(*buy);
    Click(*buy);  // a double tap pays once
    Seconds(0.2f);
    const DinoSaveData record = Save().dinos.GetDino(*Snappy());
    EXPECT_EQ(Save().currency.coins, 500 - cost.coinCost);
    EXPECT_EQ(record.collectedCards, 5 - cost.cardCost);
    EXPECT_EQ(record.LevelWithoutTraining(), 1);
    EXPECT_EQ(record.LevelWithTraining(), 2);
    EXPECT_EQ(Save().currency.diamonds, 50) << "the second tap landed on no skip";

    ASSERT_TRUE(Shown("Training Timer"));
    ASSERT_TRUE(Shown("Details Skip Button"));
    EXPECT_FALSE(Shown("Details Buy Button"));
    EXPECT_EQ(Details().view.timerText->text, "1m 0s");
    ASSERT_NE(Details().SkipItem(), nullptr);
    EXPECT_EQ(Details().SkipItem()->cost, cost.skipCost) << "the full price at the start";

    // Half the training later the price has fallen; it is what the skip costs.
    clock.Advance(engine::TimeSpan::FromSeconds(30));
    Seconds(1.f);
    EXPECT_EQ(Details().view.timerText->text, "0m 30s");
    const int price = Details().SkipItem()->cost;
    EXPECT_EQ(price, 1);
    Click("Details Skip Button");
    Frames(3);
    EXPECT_EQ(Save().dinos.GetDino(*Snappy()).LevelWithoutTraining(), 2);
    EXPECT_FALSE(Save().dinos.GetDino(*Snappy()).HasTrainingTimerStarted());
    EXPECT_EQ(Save().currency.diamonds, 50 - price);
    EXPECT_FALSE(Shown("Training Timer"));

    Click("Details Close Button");
    Frames(2);
    EXPECT_TRUE(Shown("Main Content"));
    Click("Close Button");
    Seconds(1.f);
    EXPECT_FALSE(Upgrade().IsOpen());
}

TEST_F(UpgradeWindowTest, AHeroStatTrainsUntilItsTimerRunsOutAndTheTimerStaysSane) {
    PrepareMap(500, 0);
    OpenUpgrades();
    const int attackBefore = Save().hero.GetLevel(StatConfig::Stat::Attack);
    Click("Stat Panel Attack");
    Frames(2);
    ASSERT_TRUE(Details().IsShown());
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(Hero().upgrade.costs.get(), attackBefore);
    Click("Details Buy Button");
    Frames(2);
    EXPECT_EQ(Save().currency.coins, 500 - cost.coinCost);
    EXPECT_TRUE(Save().hero.HasTrainingTimerStarted(StatConfig::Stat::Attack));
    EXPECT_EQ(Details().view.timerText->text, "5m 0s");
    EXPECT_EQ(Details().view.skipButton->model.buttonState, BuyButtonState::GotoShop)
        << "no diamonds: the skip leads to where they are sold";

    // The clock turned back an hour: the timer shows the whole training, never more.
    clock.Advance(engine::TimeSpan::FromHours(-1));
    Frames(2);
    EXPECT_EQ(Details().view.timerText->text, "5m 0s");
    EXPECT_LE(Details().SkipItem()->cost, cost.skipCost);
    clock.Advance(engine::TimeSpan::FromHours(1) + engine::TimeSpan::FromMinutes(5) + engine::TimeSpan::FromSeconds(1));
    Frames(3);
    EXPECT_EQ(Save().hero.GetLevel(StatConfig::Stat::Attack), attackBefore + 1);
    EXPECT_FALSE(Shown("Training Timer"));
    Click("Details Close Button");
    Frames(2);
    EXPECT_EQ(Named("Stat Panel Attack")->transform().Find("Level")->gameObject().GetComponent<engine::Text>()->text,
              "Level " + std::to_string(attackBefore + 1));
}

TEST_F(UpgradeWindowTest, AShotLevelsUpAtOnceOncePerTap) {
    PrepareMap(500, 0);
    OpenUpgrades();
    OpenCard("Shots Tab Button", "Rock Shot");
    const LevelUpgradeCost cost = UpgradeCosts::CostAt(RockShot()->upgrade.costs.get(), 1);
    engine::GameObject* buy = Named("Details Buy Button");
    ASSERT_NE(buy, nullptr);
    Click(*buy);
    Frames(3);
    Click(*buy);  // a double tap a few frames apart
    Frames(2);
    EXPECT_EQ(Save().shots.GetShotSaveData(*RockShot()).level, 2);
    EXPECT_EQ(Save().currency.coins, 500 - cost.coinCost);
    Seconds(1.f);
    Click("Details Buy Button");  // a deliberate second level-up
    Frames(2);
    EXPECT_EQ(Save().shots.GetShotSaveData(*RockShot()).level, 3);
}

TEST_F(UpgradeWindowTest, TooFewCoinsSaySoTakeNothingAndLeadToTheShop) {
    PrepareMap(5, 0, true);
    OpenUpgrades();
    OpenCard("Dinos Tab Button", "Snappy");
    EXPECT_EQ(Details().view.buyButton->model.buttonState, BuyButtonState::GotoShop);
    ASSERT_TRUE(Shown("Reason"));
    EXPECT_EQ(Details().view.reasonText->text, "Not enough coins");
    Click("Details Buy Button");
    Seconds(1.f);
    EXPECT_EQ(Save().currency.coins, 5);
    EXPECT_FALSE(Save().dinos.GetDino(*Snappy()).HasTrainingTimerStarted());
    EXPECT_TRUE(Windows().windows.shopWindow->IsOpen()) << "the shop is pushed at its coins";
}

TEST_F(UpgradeWindowTest, TooFewCardsGreyTheButton) {
    PrepareMap(500, 0);
    Save().dinos.GetOrCreateDino(*Snappy()).collectedCards = 0;
    OpenUpgrades();
    OpenCard("Dinos Tab Button", "Snappy");
    EXPECT_EQ(Details().view.buyButton->model.buttonState, BuyButtonState::Inactive);
    EXPECT_EQ(Details().view.reasonText->text, "Not enough cards");
    Click("Details Buy Button");
    Frames(2);
    EXPECT_EQ(Save().currency.coins, 500);
}

TEST_F(UpgradeWindowTest, AnItemIsEquippedAlsoWhenTheDialogClosesDuringItsAnimation) {
    PrepareMap(500, 0);
    Save().dinos.GetOrCreateDino(*Snappy()).aquiredItemLevel = 2;
    OpenUpgrades();
    OpenCard("Dinos Tab Button", "Snappy");
    ASSERT_TRUE(Shown("Details Equip Button"));
    EXPECT_FALSE(Shown("Details Buy Button"));
    Click("Details Equip Button");
    Frames(2);
    EXPECT_TRUE(Details().IsEquipping());
    EXPECT_EQ(Save().dinos.GetDino(*Snappy()).equippedItemLevel, 0) << "equipped when the animation ends";
    Click("Details Close Button");
    Frames(2);
    EXPECT_EQ(Save().dinos.GetDino(*Snappy()).equippedItemLevel, 2);
}

TEST_F(UpgradeWindowTest, FromTheDeckSelectionTheDetailsOpenAndClosingThemClosesTheWindow) {
    PrepareMap(500, 0);
    Launch();
    ASSERT_TRUE(OnMap());
    Seconds(1.f);
    MetagameEvents::ShowDinoUpgradeWindow(Snappy());
    Seconds(1.f);
    ASSERT_TRUE(Upgrade().IsOpen());
    ASSERT_TRUE(Details().IsShown());
    EXPECT_EQ(Details().model.dino, Snappy());
    Click("Details Close Button");
    Seconds(1.f);
    EXPECT_FALSE(Upgrade().IsOpen());
}

TEST_F(UpgradeWindowTest, ALockedDinoCardCannotBeTapped) {
    PrepareMap(500, 0);
    OpenUpgrades();
    Click("Dinos Tab Button");
    Frames(2);
    engine::GameObject* tanky = Named("Upgrade Card Tanky");
    ASSERT_NE(tanky, nullptr);
    ASSERT_FALSE(Save().dinos.GetDino(*assets.database->Get<DinoUnitConfig>("Tanky")).isUnlocked);
    Click(*tanky);
    Frames(2);
    EXPECT_FALSE(Details().IsShown());
}

} // namespace
} // namespace fern

namespace fern {
namespace {

// Pictures of the upgrade window for a person to look at.
TEST_F(UpgradeWindowTest, Screenshots) {
    const char* folder = std::getenv("FERN_POPUP_SCREENSHOT_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_POPUP_SCREENSHOT_DIR to write the upgrade screenshots";
    const std::string dir(folder);
    PrepareMap(60, 5);
    Save().dinos.GetOrCreateDino(*assets.database->Get<DinoUnitConfig>("Spitty")).isUnlocked = true;
    Save().dinos.GetOrCreateDino(*assets.database->Get<DinoUnitConfig>("Spitty")).aquiredItemLevel = 4;
    OpenUpgrades();
    Screenshot(dir + "/upgrade-hero.png");
    Click("Dinos Tab Button");
    Frames(2);
    Screenshot(dir + "/upgrade-dinos.png");
    Click("Shots Tab Button");
    Frames(2);
    Screenshot(dir + "/upgrade-shots.png");
    Click("Dinos Tab Button");
    Frames(2);
    Click("Upgrade Card Snappy");
    Frames(2);
    Click("Details Buy Button");
    Seconds(0.5f);
    Screenshot(dir + "/upgrade-dino-training.png");
    Click("Details Close Button");
    Frames(2);
    Click("Upgrade Card Spitty");
    Seconds(0.5f);
    Screenshot(dir + "/upgrade-dino-item.png");
    Click("Details Close Button");
    Click("Hero Tab Button");
    Frames(2);
    Click("Stat Panel Health");
    Seconds(0.5f);
    Screenshot(dir + "/upgrade-hero-details.png");
}

} // namespace
} // namespace fern
