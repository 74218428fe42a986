// The shop clicked through as a player does: each kind of item bought from its card and details
// dialog, one purchase per double tap, a price the player cannot pay leading to where the
// currency is sold, and the season pass hidden while the reward track is locked.
#include <gtest/gtest.h>

#include "config/RewardTrackConfig.h"
#include "config/ShopConfig.h"
#include "config/UnlockableConfig.h"
#include "config/ShopItemConfig.h"
#include "config/DinoUnitConfig.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "worldmap/WorldMapTestSupport.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/popups/ChestUnlockWindow.h"
#include "worldmap/shop/ShopCardController.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/shop/ShopDetailsDialog.h"
#include "worldmap/shop/ShopGroupPanel.h"
#include "worldmap/shop/ShopWindow.h"

namespace fern {
namespace {

class ShopWindowTest : public ::testing::Test, public test::WorldMapRun {
protected:
    WorldMapWindowsManager& Windows() { return *Find<WorldMapWindowsManager>(); }
    ShopWindow& Shop() { return *Windows().windows.shopWindow; }
    ShopDetailsDialog& Details() { return *Shop().view.detailsDialog; }

    void OpenShop(int coins, int diamonds) {
        Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
        Save().worldMap.MarkStarsAsClaimed(0);
        // The shop is open and its unlock already presented.
        Save().unlockables.Unlock(*root.shop->featureUnlock);
        Save().unlockables.FindUnlock(*root.shop->featureUnlock)->wasClaimed = true;
        Save().currency.coins = coins;
        Save().currency.diamonds = diamonds;
        Launch();
        ASSERT_TRUE(OnMap());
        Seconds(1.f);
        Click("Shop Button");
        Seconds(1.f);
        ASSERT_TRUE(Shop().IsOpen());
    }
    /// Scrolls the card's group into view and taps the card.
    void TapCard(const std::string& item) {
        engine::GameObject* card = Named("Shop Card " + item);
        ASSERT_NE(card, nullptr) << item;
        for (ShopGroupPanel* panel : Shop().view.shopGroups)
            if (card->transform().IsChildOf(panel->gameObject().transform())) Shop().GotoGroup(*panel->model.shopGroupConfig);
        Frames(2);
        Click(*card);
        Frames(2);
        ASSERT_TRUE(Details().IsShown()) << item;
    }
    /// A bought pack or chest is presented in the chest window, a skin in the unlock window:
    /// watch it to the end and tap on.
    void FinishPresentation() {
        ChestUnlockWindow& chest = *Windows().windows.chestUnlockWindow;
        for (int i = 0; i < 8 && !chest.IsOpen() && !Named("Unlock OK Button"); ++i) Seconds(0.25f);
        if (chest.IsOpen()) {
            for (int i = 0; i < 30 && chest.IsPresenting(); ++i) Seconds(0.5f);
            Click("Continue Button");
        } else if (Named("Unlock OK Button")) {
            Seconds(1.f);
            Click("Unlock OK Button");
        }
        Seconds(1.f);
    }
    /// Taps the card, then the dialog's buy button (twice: a double tap).
    void Buy(const std::string& item, bool tapTwice = false) {
        TapCard(item);
        engine::GameObject* buy = Named("Details Buy Button");
        ASSERT_NE(buy, nullptr);
        Click(*buy);
        if (tapTwice) Click(*buy);  // lands where the button was: on the shop behind the closed dialog
        Seconds(0.5f);
    }
};

TEST_F(ShopWindowTest, EveryKindOfItemIsBoughtFromItsCard) {
    OpenShop(5000, 5000);
    auto coinsItem = assets.database->Get<CoinsShopItemConfig>("Coins S");
    Buy("Coins S");
    EXPECT_EQ(Save().currency.coins, 5000 + coinsItem->coins);
    EXPECT_EQ(Save().currency.diamonds, 5000 - coinsItem->cost);
    EXPECT_FALSE(Details().IsShown()) << "a successful purchase closes the dialog";

    auto energy = assets.database->Get<EnergyShopItemConfig>("Energy S");
    const int energyBefore = Save().currency.energy;
    Buy("Energy S");
    EXPECT_EQ(Save().currency.energy, energyBefore + energy->energy);

    // Cards and chests are presented card by card in the chest window, over the shop.
    const int coinsBefore = Save().currency.coins;
    Buy("Snappy Cards");
    EXPECT_EQ(Save().currency.coins, coinsBefore - assets.database->Get<ShopItemConfig>("Snappy Cards")->cost);
    EXPECT_TRUE(Windows().windows.chestUnlockWindow->IsOpen() || (Seconds(1.f), Windows().windows.chestUnlockWindow->IsOpen()));
    FinishPresentation();
    EXPECT_TRUE(Shop().IsOpen()) << "the shop comes back under the presentation";

    auto skin = assets.database->Get<PremiumSkinShopItemConfig>("Golden Snappy Skin");
    const bool snappyUnlocked = Save().dinos.GetDino(*skin->skinnedDino).isUnlocked;
    ASSERT_TRUE(snappyUnlocked) << "the first dino is the player's from the start";
    Buy("Golden Snappy Skin");
    EXPECT_TRUE(Save().dinos.IsPremiumSkinUnlocked(*skin->skinnedDino));
    FinishPresentation();
    // An owned skin is sold out and can no longer be tapped.
    engine::GameObject* skinCard = Named("Shop Card Golden Snappy Skin");
    ASSERT_NE(skinCard, nullptr);
    EXPECT_TRUE(skinCard->GetComponent<ShopCardController>()->model.isSoldOut);
}

TEST_F(ShopWindowTest, AChestIsPresentedCardByCardAndTheSeasonPassOpensThePremiumTrack) {
    // The reward track is open, so the shop offers its season pass.
    Save().unlockables.Unlock(*root.rewardTrack->featureUnlock);
    Save().unlockables.FindUnlock(*root.rewardTrack->featureUnlock)->wasClaimed = true;
    OpenShop(5000, 5000);
    auto chestItem = assets.database->Get<ChestShopItemConfig>("Wooden Chest Item");
    Buy("Wooden Chest Item");
    EXPECT_EQ(Save().currency.coins, 5000 - chestItem->cost + chestItem->CreateOverview().coins) << "paid, and the chest's coins";
    ChestUnlockWindow& chest = *Windows().windows.chestUnlockWindow;
    for (int i = 0; i < 8 && !chest.IsOpen(); ++i) Seconds(0.25f);
    ASSERT_TRUE(chest.IsOpen()) << "the chest is presented";
    FinishPresentation();
    EXPECT_EQ(Save().unclaimedCurrency.coins, 0) << "what the chest showed was claimed";

    ASSERT_FALSE(Save().rewardTrack.IsSeasonPassActive(Save().timer));
    engine::GameObject* pass = Named("Season Pass Button");
    ASSERT_NE(pass, nullptr) << "the season-pass group shows while the pass is not active";
    for (ShopGroupPanel* panel : Shop().view.shopGroups)
        if (pass->transform().IsChildOf(panel->gameObject().transform())) Shop().GotoGroup(*panel->model.shopGroupConfig);
    Frames(2);
    Click(*pass);
    Frames(2);
    ASSERT_TRUE(Details().IsShown());
    Click("Details Buy Button");
    Seconds(0.5f);
    EXPECT_TRUE(Save().rewardTrack.IsSeasonPassActive(Save().timer));
    EXPECT_EQ(Save().currency.diamonds, 5000 - assets.database->Get<ShopItemConfig>("Season Pass")->cost);
    EXPECT_EQ(Named("Season Pass Button"), nullptr) << "an active pass is not offered again";
}

TEST_F(ShopWindowTest, ADoubleTapBuysOnce) {
    OpenShop(5000, 0);
    auto energy = assets.database->Get<EnergyShopItemConfig>("Energy S");
    const int energyBefore = Save().currency.energy;
    Buy("Energy S", true);
    EXPECT_EQ(Save().currency.energy, energyBefore + energy->energy);
    EXPECT_EQ(Save().currency.coins, 5000 - energy->cost);
}

TEST_F(ShopWindowTest, APriceThePlayerCannotPayLeadsToWhereTheCurrencyIsSold) {
    OpenShop(0, 0);
    TapCard("Energy S");
    EXPECT_EQ(Details().view.buyButton->model.buttonState, BuyButtonState::GotoShop);
    Click("Details Buy Button");
    Seconds(0.5f);
    EXPECT_FALSE(Details().IsShown());
    EXPECT_TRUE(Shop().IsOpen());
    EXPECT_TRUE(Shop().view.flashMessage->activeSelf());
    EXPECT_EQ(Shop().view.flashText->text, "Not enough coins: get more here");
    EXPECT_EQ(Save().currency.energy, 5) << "nothing taken, nothing given";
}

TEST_F(ShopWindowTest, TheSeasonPassIsOfferedOnlyOnceTheRewardTrackIsOpen) {
    OpenShop(0, 0);
    for (ShopGroupPanel* panel : Shop().view.shopGroups)
        if (panel->model.shopGroupConfig && panel->model.shopGroupConfig->isSeasonPassGroup) {
            EXPECT_FALSE(panel->gameObject().activeSelf());
        }
}

} // namespace
} // namespace fern

namespace fern {
namespace {

// Pictures of the shop for a person to look at.
TEST_F(ShopWindowTest, Screenshots) {
    const char* folder = std::getenv("FERN_POPUP_SCREENSHOT_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_POPUP_SCREENSHOT_DIR to write the shop screenshots";
    const std::string dir(folder);
    OpenShop(2000, 60);
    Seconds(0.5f);
    Screenshot(dir + "/shop.png");
    TapCard("Snappy Cards");
    Screenshot(dir + "/shop-details.png");
    Click("Details Close Button");
    Frames(2);
    TapCard("Diamonds S");
    Click("Details Buy Button");
    Seconds(0.5f);
    Screenshot(dir + "/shop-missing-diamonds.png");
}

} // namespace
} // namespace fern
