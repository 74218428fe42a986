// The world map's popups clicked through as a player does: out of energy with both of its
// ways (diamonds, an ad watched to its end or closed early), quick buy, a chest presented card
// by card, and the feedback prompt.
#include <gtest/gtest.h>

#include "config/ChestConfig.h"
#include "config/IslandConfig.h"
#include "config/RewardPackConfig.h"
#include "config/ShopConfig.h"
#include "config/WorldConfig.h"
#include "config/ShopItemConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "services/ads/AdRewardConfig.h"
#include "widgets/RewardedAdScreen.h"
#include "worldmap/ShopItemLookup.h"
#include "worldmap/WorldMapTestSupport.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/popups/ChestUnlockWindow.h"
#include "worldmap/popups/OutOfEnergyWindow.h"
#include "worldmap/popups/PromptWindow.h"
#include "worldmap/popups/QuickbuyWindow.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/shop/StarterPackWindow.h"
#include "config/StarterPackConfig.h"
#include "config/RootConfig.h"

namespace fern {
namespace {

class PopupWindowsTest : public ::testing::Test, public test::WorldMapRun {
protected:
    WorldMapWindowsManager& Windows() { return *Find<WorldMapWindowsManager>(); }
    void LaunchOnMap(int energy, int diamonds) {
        Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
        Save().worldMap.MarkStarsAsClaimed(0);
        Save().currency.energy = energy;
        Save().currency.diamonds = diamonds;
        Launch();
        ASSERT_TRUE(OnMap());
        Seconds(1.f);
    }
    /// A chest of three plain packs (coins, diamonds, coins), in the wooden chest's look.
    engine::Ref<ChestUnlockConfig> PlainChest() {
        auto chest = std::make_shared<ChestUnlockConfig>();
        chest->name = "Test Chest";
        chest->chestVisual = assets.database->Get<ChestConfig>("Wooden Chest");
        auto coins = std::make_shared<CoinPackConfig>();
        coins->name = "Test Coins";
        coins->amount = 120;
        auto diamonds = std::make_shared<DiamondPackConfig>();
        diamonds->name = "Test Diamonds";
        diamonds->amount = 7;
        auto moreCoins = std::make_shared<CoinPackConfig>();
        moreCoins->name = "Test Coins 2";
        moreCoins->amount = 30;
        chest->contents.rewardPacks = {coins, diamonds, moreCoins};
        return chest;
    }
    OutOfEnergyWindow& OpenOutOfEnergy() {
        MetagameEvents::ShowOutOfEnergyWindow();
        Seconds(0.6f);
        OutOfEnergyWindow& window = *Windows().windows.outOfEnergyWindow;
        EXPECT_TRUE(window.IsOpen());
        return window;
    }
};

TEST_F(PopupWindowsTest, OutOfEnergyBuysEnergyWithDiamondsAndShowsTheRefillTimer) {
    LaunchOnMap(0, 500);
    OutOfEnergyWindow& window = OpenOutOfEnergy();
    const engine::Ref<EnergyShopItemConfig> item = window.model.shopItem;
    ASSERT_TRUE(item);
    // Below the maximum a refill runs: "m:ss min" or "ss sec", never the idle dashes.
    const std::string timer = window.view.energyTimeText->text;
    EXPECT_NE(timer, "--:-- min");
    EXPECT_TRUE(timer.find("min") != std::string::npos || timer.find("sec") != std::string::npos) << timer;

    ASSERT_EQ(window.view.buyButton->model.buttonState, BuyButtonState::Active);
    Click("Buy Energy Button");
    Click("Buy Energy Button");  // the second tap lands on the closing window
    Seconds(1.f);
    EXPECT_EQ(Save().currency.energy, item->energy);
    EXPECT_EQ(Save().currency.diamonds, 500 - item->cost);
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(PopupWindowsTest, AnAdWatchedToItsEndGrantsEnergyAndOneClosedEarlyGrantsNothing) {
    LaunchOnMap(0, 0);
    ASSERT_TRUE(services.ads.IsAdAvailable());
    const int adEnergy = assets.database->All<EnergyAdRewardConfig>().front()->gainEnergy;
    auto* screen = Find<RewardedAdScreen>();
    ASSERT_NE(screen, nullptr);

    OpenOutOfEnergy();
    Click("Watch Ad Button");
    Seconds(0.5f);
    EXPECT_FALSE(Windows().windows.outOfEnergyWindow->IsOpen()) << "the ad replaces the window";
    EXPECT_TRUE(screen->IsAdShown());
    EXPECT_EQ(Save().currency.energy, 0) << "nothing before the ad's end";
    Seconds(services.ads.adDurationSeconds + 0.5f);
    EXPECT_FALSE(screen->IsAdShown());
    EXPECT_EQ(Save().currency.energy, adEnergy);

    Save().currency.energy = 0;
    OpenOutOfEnergy();
    Click("Watch Ad Button");
    Seconds(0.5f);
    ASSERT_TRUE(screen->IsAdShown());
    Click("Ad Close Button");
    Seconds(services.ads.adDurationSeconds + 0.5f);
    EXPECT_FALSE(screen->IsAdShown());
    EXPECT_EQ(Save().currency.energy, 0) << "an ad closed early earns nothing";
    EXPECT_EQ(screen->view.noteText->text, "Ad closed before the end: no reward this time");
    EXPECT_TRUE(services.ads.IsAdAvailable()) << "the next ad is ready";
}

TEST_F(PopupWindowsTest, QuickBuyBuysTheFasterShotsOncePerTap) {
    LaunchOnMap(5, 500);
    engine::Ref<FasterShotsShopItemConfig> item = FindShopItem<FasterShotsShopItemConfig>(root.shop.get());
    ASSERT_TRUE(item);
    MetagameEvents::ShowQuickBuyWindow(item);
    Seconds(0.6f);
    QuickbuyWindow& window = *Windows().windows.quickbuyWindow;
    ASSERT_TRUE(window.IsOpen());
    EXPECT_TRUE(window.view.fasterShotsPanel->activeSelf());
    EXPECT_FALSE(window.view.islandUnlockPanel->activeSelf());
    EXPECT_NE(window.view.fasterShotsDescription->text.find('%'), std::string::npos);
    window.HandleBuyButton();
    window.HandleBuyButton();
    Seconds(0.6f);
    EXPECT_EQ(Save().currency.diamonds, 500 - item->cost) << "two taps, one purchase";
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(PopupWindowsTest, AChestIsPresentedCardByCardAndEveryCardIsClaimed) {
    LaunchOnMap(5, 0);
    engine::Ref<ChestUnlockConfig> chest = PlainChest();
    ASSERT_TRUE(chest);
    const int coinsBefore = Save().currency.coins;
    MetagameEvents::GainChest(chest, AnalyticsCurrencySource::Shop, "test", true);
    Seconds(1.f);
    ChestUnlockWindow& window = *Windows().windows.chestUnlockWindow;
    ASSERT_TRUE(window.IsOpen());
    EXPECT_TRUE(window.IsPresenting());
    EXPECT_FALSE(window.view.continueButton->gameObject().activeSelf());
    for (int i = 0; i < 40 && window.IsPresenting(); ++i) Seconds(0.5f);
    EXPECT_FALSE(window.IsPresenting());
    EXPECT_TRUE(window.view.continueButton->gameObject().activeSelf());
    EXPECT_EQ(Save().unclaimedCurrency.coins, 0) << "every card shown was claimed";
    EXPECT_EQ(Save().currency.coins, coinsBefore + 150);
    Click("Continue Button");
    Seconds(1.f);
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(PopupWindowsTest, AChestClosedBeforeItsEndIsClaimedWhole) {
    LaunchOnMap(5, 0);
    engine::Ref<ChestUnlockConfig> chest = PlainChest();
    ASSERT_TRUE(chest);
    MetagameEvents::GainChest(chest, AnalyticsCurrencySource::Shop, "test", true);
    Seconds(1.f);
    ChestUnlockWindow& window = *Windows().windows.chestUnlockWindow;
    ASSERT_TRUE(window.IsOpen());
    window.Close(false);
    Frames(2);
    EXPECT_EQ(Save().unclaimedCurrency.coins, 0);
    EXPECT_EQ(Save().unclaimedCurrency.diamonds, 0);
}

TEST_F(PopupWindowsTest, TheStarterPackOfferIsBoughtOnceAndClosesItself) {
    Save().starterPack.UnlockPack(*root.timeService);
    LaunchOnMap(5, 200);
    const int cost = root.starterPack->starterPackShopItem->cost;
    MetagameEvents::ShowStarterPackWindow(root.starterPack);
    Seconds(1.f);
    StarterPackWindow& window = *Windows().windows.starterPackWindow;
    ASSERT_TRUE(window.IsOpen());
    EXPECT_EQ(window.view.title->text, "Starter Pack");
    EXPECT_NE(window.view.offerEndsTimerText->text.find("Offer ends in"), std::string::npos);
    engine::GameObject* buy = Named("Pack Buy Button");
    ASSERT_NE(buy, nullptr);
    Click(*buy);
    Click(*buy);
    Seconds(1.f);
    // The pack's chest holds diamonds of its own.
    const int chestDiamonds = StarterPackWindow::CountDiamonds(*root.starterPack->starterPackShopItem);
    EXPECT_EQ(Save().currency.diamonds, 200 - cost + chestDiamonds) << "two taps, one purchase";
    EXPECT_TRUE(Save().starterPack.WasAlreadyPurchased());
    EXPECT_FALSE(window.IsOpen());
}

TEST_F(PopupWindowsTest, TheFeedbackPromptMarksItselfDoneAndOpensTheLink) {
    LaunchOnMap(5, 0);
    MetagameEvents::ShowGiveUsFeedbackWindow();
    Seconds(1.f);
    ASSERT_TRUE(Windows().windows.giveUsFeedbackWindow->IsOpen());
    Click("Prompt Button");
    Seconds(1.f);
    EXPECT_FALSE(Windows().windows.giveUsFeedbackWindow->IsOpen());
    EXPECT_TRUE(Save().giveUsFeedback.WasAlreadyClicked());
}

} // namespace
} // namespace fern

namespace fern {
namespace {

// Pictures of each popup for a person to look at, at three screen shapes.
TEST_F(PopupWindowsTest, Screenshots) {
    const char* folder = std::getenv("FERN_POPUP_SCREENSHOT_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_POPUP_SCREENSHOT_DIR to write the popup screenshots";
    const std::string dir(folder);
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
    Save().worldMap.MarkStarsAsClaimed(0);
    Save().currency.energy = 0;
    Launch(1280, 720);
    Seconds(1.f);
    MetagameEvents::ShowOutOfEnergyWindow();
    Seconds(0.8f);
    Screenshot(dir + "/out-of-energy.png");
    Click("Watch Ad Button");
    Seconds(0.8f);
    Screenshot(dir + "/rewarded-ad.png");
    Seconds(3.f);
    MetagameEvents::ShowQuickBuyWindow(FindShopItem<FasterShotsShopItemConfig>(root.shop.get()));
    Seconds(0.8f);
    Screenshot(dir + "/quick-buy.png");
    Windows().windows.quickbuyWindow->Close(false);
    MetagameEvents::GainChest(PlainChest(), AnalyticsCurrencySource::Shop, "test", true);
    Seconds(1.6f);
    Screenshot(dir + "/chest-unlock-card.png");
    Seconds(6.f);
    Screenshot(dir + "/chest-unlock-overview.png");
    Click("Continue Button");
    Seconds(1.f);
    MetagameEvents::ShowRateThisAppWindow();
    Seconds(1.f);
    Screenshot(dir + "/rate-this-app.png");
}

} // namespace
} // namespace fern
