// The special offer a level's win unlocks, clicked as a player does: the bundle bought once for
// its discounted price (a double tap included) and what it holds granted, the offer closed
// without a purchase, a price the player cannot pay shown with its reason and nothing taken,
// and the offer's timer across a clock set back.
#include <gtest/gtest.h>

#include "config/RewardPackConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "metagame/MetagameEvents.h"
#include "worldmap/WorldMapController.h"
#include "worldmap/WorldMapTestSupport.h"
#include "worldmap/WorldMapWindowsManager.h"
#include "worldmap/popups/ChestUnlockWindow.h"
#include "worldmap/shop/ShopDetailsBuyButton.h"
#include "worldmap/shop/ShopWindow.h"
#include "worldmap/shop/SpecialOfferWindow.h"

namespace fern {
namespace {

class SpecialOfferWindowTest : public ::testing::Test, public test::WorldMapRun {
protected:
    engine::ScopedTimeZone zone{"UTC"};
    engine::ScopedClockOverride clock{engine::DateTime(2026, 6, 10, 21, 30, 0, engine::DateTimeKind::Utc)};
    engine::Ref<SpecialOfferUnlockConfig> offer = assets.database->Get<SpecialOfferUnlockConfig>("Adventurer Offer Unlock");

    WorldMapWindowsManager& Windows() { return *Find<WorldMapWindowsManager>(); }
    SpecialOfferWindow& Offer() { return *Windows().windows.specialOfferWindow; }
    const SpecialOfferBundleShopItemConfig& Bundle() { return *offer->specialOfferBundle; }

    /// The map with the shop open (or not) and `diamonds`; the offer's level has just been won,
    /// so the map claims its unlock and presents the offer.
    void WinTheOffersLevel(int diamonds, bool shopUnlocked = true, int coins = 100) {
        Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
        Save().worldMap.MarkStarsAsClaimed(0);
        if (shopUnlocked) {
            Save().unlockables.Unlock(*root.shop->featureUnlock);
            Save().unlockables.FindUnlock(*root.shop->featureUnlock)->wasClaimed = true;
        }
        Save().currency.coins = coins;
        Save().currency.diamonds = diamonds;
        Launch();
        ASSERT_TRUE(OnMap());
        Seconds(1.f);
        Save().unlockables.Unlock(*offer);
        MetagameEvents::ClaimUnlockable(offer, AnalyticsCurrencySource::LevelChest);
        Seconds(1.f);
        ASSERT_TRUE(Offer().IsOpen()) << "the claimed offer is presented";
    }
    int ChestDiamonds() {
        int diamonds = 0;
        for (const auto& item : Bundle().bundleItems)
            if (auto* chest = dynamic_cast<const ChestShopItemConfig*>(item.get()); chest && chest->chest)
                for (const auto& pack : chest->chest->contents.rewardPacks)
                    if (dynamic_cast<const DiamondPackConfig*>(pack.get())) diamonds += pack->amount;
        return diamonds;
    }
};

TEST_F(SpecialOfferWindowTest, TheBundleIsBoughtOnceForItsDiscountedPriceAndItsItemsAreGranted) {
    WinTheOffersLevel(500);
    EXPECT_EQ(Bundle().cost, Bundle().DiscountedCost()) << "priced at its discount";
    EXPECT_EQ(Offer().view.discountLabel->text, "-" + std::to_string(Bundle().discount) + "%");
    EXPECT_EQ(Offer().view.descriptionLabel->text, "A golden chest, a pouch of coins and full energy, all in one bundle.");
    EXPECT_EQ(Offer().view.buyButton->model.buttonState, BuyButtonState::Active);
    EXPECT_EQ(Offer().view.buyButton->model.localizedPrice, Bundle().GetLocalizedPrice());
    EXPECT_TRUE(Offer().view.reasonText->text.empty());
    EXPECT_GT(Offer().view.bundleVisualContainer->transform().childCount(), 0u) << "the bundle's picture";

    const int energyBefore = Save().currency.energy;
    engine::GameObject* buy = Named("Offer Buy Button");
    ASSERT_NE(buy, nullptr);
    Click(*buy);
    Click(*buy);  // a double tap: the second lands while the window closes
    Seconds(0.5f);
    EXPECT_EQ(Save().currency.diamonds, 500 - Bundle().cost + ChestDiamonds()) << "paid once; the chest's diamonds";
    int coins = 100, energy = energyBefore;
    for (const auto& item : Bundle().bundleItems) {
        if (auto* c = dynamic_cast<const CoinsShopItemConfig*>(item.get())) coins += c->coins;
        if (auto* e = dynamic_cast<const EnergyShopItemConfig*>(item.get())) energy += e->energy;
        if (auto* chest = dynamic_cast<const ChestShopItemConfig*>(item.get())) coins += chest->CreateOverview().coins;
    }
    EXPECT_EQ(Save().currency.coins, coins);
    EXPECT_EQ(Save().currency.energy, energy);
    EXPECT_FALSE(Offer().IsOpen()) << "a successful purchase closes the offer";
    // The chest is presented as the shop presents a bought chest.
    ChestUnlockWindow& chest = *Windows().windows.chestUnlockWindow;
    for (int i = 0; i < 8 && !chest.IsOpen(); ++i) Seconds(0.25f);
    EXPECT_TRUE(chest.IsOpen());
}

TEST_F(SpecialOfferWindowTest, ClosingTheOfferTakesNothingAndEndsItsTask) {
    WinTheOffersLevel(500);
    Click("Close Button");
    Seconds(1.f);
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_EQ(Save().currency.diamonds, 500);
    EXPECT_EQ(Save().currency.coins, 100);
    EXPECT_FALSE(Find<WorldMapController>()->currentTask.has_value()) << "the queue goes on once the offer has closed";
}

TEST_F(SpecialOfferWindowTest, APriceThePlayerCannotPayShowsWhyAndTakesNothing) {
    WinTheOffersLevel(10);
    const std::string missing = std::to_string(Bundle().cost - 10);
    EXPECT_EQ(Offer().view.buyButton->model.buttonState, BuyButtonState::GotoShop);
    EXPECT_EQ(Offer().view.reasonText->text, "You need " + missing + " more diamonds: tap the price to get them");
    Click("Offer Buy Button");
    Seconds(1.f);
    EXPECT_EQ(Save().currency.diamonds, 10);
    EXPECT_EQ(Save().currency.coins, 100);
    ShopWindow& shop = *Windows().windows.shopWindow;
    EXPECT_TRUE(shop.IsOpen()) << "the price leads to where diamonds are sold";
    EXPECT_EQ(shop.view.flashText->text, "Not enough diamonds: get more here");
}

TEST_F(SpecialOfferWindowTest, TheDiamondsBoughtInTheShopItLedToBuyTheOfferOnTheWayBack) {
    WinTheOffersLevel(30, true, 6000);
    Click("Offer Buy Button");
    Seconds(1.f);
    ShopWindow& shop = *Windows().windows.shopWindow;
    ASSERT_TRUE(shop.IsOpen());
    auto diamonds = assets.database->Get<DiamondsShopItemConfig>("Diamonds L");
    ASSERT_GE(30 + diamonds->diamonds(), Bundle().cost);
    engine::GameObject* card = Named("Shop Card Diamonds L");
    ASSERT_NE(card, nullptr);
    Click(*card);
    Frames(2);
    Click("Details Buy Button");
    Seconds(0.5f);
    ASSERT_EQ(Save().currency.diamonds, 30 + diamonds->diamonds());
    Click("Close Button");
    Seconds(1.f);
    ASSERT_TRUE(Offer().IsOpen()) << "the offer comes back from under the shop";
    EXPECT_EQ(Offer().view.buyButton->model.buttonState, BuyButtonState::Active);
    EXPECT_TRUE(Offer().view.reasonText->text.empty());
    Click("Offer Buy Button");
    Seconds(0.5f);
    EXPECT_FALSE(Offer().IsOpen());
    EXPECT_EQ(Save().currency.diamonds, 30 + diamonds->diamonds() - Bundle().cost + ChestDiamonds());
}

TEST_F(SpecialOfferWindowTest, WithTheShopLockedTheButtonCannotBuyAndSaysWhy) {
    WinTheOffersLevel(10, false);
    EXPECT_EQ(Offer().view.buyButton->model.buttonState, BuyButtonState::Inactive);
    EXPECT_EQ(Offer().view.reasonText->text, "You need " + std::to_string(Bundle().cost - 10) + " more diamonds");
    Click("Offer Buy Button");
    Seconds(0.5f);
    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_EQ(Save().currency.diamonds, 10);
}

TEST_F(SpecialOfferWindowTest, TheOffersTimerStaysWithinTheDayWhenTheClockIsSetBack) {
    WinTheOffersLevel(500);
    Frames(2);
    EXPECT_EQ(Offer().view.offerEndsTimerText->text, "Today only: 2h 31min left");
    clock.Set(engine::DateTime(2026, 6, 11, 0, 10, 0, engine::DateTimeKind::Utc));
    Frames(2);
    EXPECT_EQ(Offer().view.offerEndsTimerText->text, "Today only: 23h 51min left") << "past midnight: the next day's offer";
    clock.Set(engine::DateTime(2026, 6, 10, 23, 59, 30, engine::DateTimeKind::Utc));  // set back before midnight
    Frames(2);
    EXPECT_EQ(Offer().view.offerEndsTimerText->text, "Today only: 0h 1min left");
}

TEST_F(SpecialOfferWindowTest, TheDescriptionFollowsAChangeOfLanguage) {
    WinTheOffersLevel(500);
    ASSERT_TRUE(services.localization.ChangeSelectedLocale("de"));
    Frames(2);
    EXPECT_EQ(Offer().view.descriptionLabel->text, "Eine Goldtruhe, ein Münzbeutel und volle Energie – alles in einem Paket.");
    services.localization.ChangeSelectedLocale("en");
}

TEST_F(SpecialOfferWindowTest, AnOfferSellingASkinThePlayerOwnsIsNotPresented) {
    Save().worldMap.MarkLevelAsCompleted({0, 0}, 3);
    Save().worldMap.MarkStarsAsClaimed(0);
    Launch();
    ASSERT_TRUE(OnMap());
    auto skin = assets.database->Get<PremiumSkinShopItemConfig>("Golden Snappy Skin");
    SpecialOfferBundleShopItemConfig bundle;
    bundle.bundleItems = {assets.database->Get<ShopItemConfig>("Coins M"), skin};
    WorldMapController& map = *Find<WorldMapController>();
    EXPECT_TRUE(map.IsSpecialOfferValid(bundle));
    Save().dinos.UnlockPremiumSkin(*skin->skinnedDino);
    EXPECT_FALSE(map.IsSpecialOfferValid(bundle));

    // A bundle with an item for a dino whose skin the player owns shows its skinned picture.
    auto item = std::make_shared<RewardPackShopItemConfig>();
    auto helmet = std::make_shared<DinoItemPackConfig>();
    helmet->dino = skin->skinnedDino;
    item->rewardPack = helmet;
    bundle.bundleItems = {item};
    bundle.visualTemplate.path = "ui/shop/adventurer-bundle.json";
    bundle.skinnedVisualTemplate.path = "ui/shop/golden-snappy.json";
    EXPECT_EQ(SpecialOfferWindow::VisualTemplate(bundle, &Save().dinos).path, "ui/shop/golden-snappy.json");
    EXPECT_EQ(SpecialOfferWindow::VisualTemplate(bundle, nullptr).path, "ui/shop/adventurer-bundle.json");
}

} // namespace
} // namespace fern

namespace fern {
namespace {

// Pictures of the special offer for a person to look at.
TEST_F(SpecialOfferWindowTest, Screenshots) {
    const char* folder = std::getenv("FERN_POPUP_SCREENSHOT_DIR");
    if (!folder) GTEST_SKIP() << "set FERN_POPUP_SCREENSHOT_DIR to write the special-offer screenshots";
    const std::string dir(folder);
    WinTheOffersLevel(30);
    Seconds(0.5f);
    Screenshot(dir + "/special-offer-missing-diamonds.png");
    Save().currency.diamonds = 500;
    Offer().RefreshModel();
    Frames(2);
    Screenshot(dir + "/special-offer.png");
}

} // namespace
} // namespace fern
