// Buying from the shop through the controller: affordability, payment before granting, what
// each kind of item grants, the starter and legendary packs, bundles, islands and daily offers.
#include <gtest/gtest.h>

#include "config/StatConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "metagame/ShopRules.h"
#include "metagame/ShopTestFixture.h"

namespace fern::test {
namespace {

using ShopRulesTest = ShopTestFixture;

// The rows sit exactly at the balance or one above it, so they pin the boundary: a cost of 100
// coins out of 100 is affordable, 101 is not. For an affordable item the shop flag makes no
// difference. For an unaffordable one it chooses between GotoShop and Inactive. Free ignores the
// cost, so 5000 is still affordable.
TEST(ShopAffordabilityTest, PriceBalanceAndShopStateDecideTheButton) {
    struct Case {
        ShopCurrency currency;
        int cost;
        bool isShopUnlocked;
        bool canAfford;
        BuyButtonState state;
    };
    // The balance is 100 coins and 10 diamonds.
    const Case cases[] = {
        {ShopCurrency::Coins, 100, true, true, BuyButtonState::Active},
        {ShopCurrency::Coins, 101, true, false, BuyButtonState::GotoShop},
        {ShopCurrency::Coins, 101, false, false, BuyButtonState::Inactive},
        {ShopCurrency::Diamonds, 10, false, true, BuyButtonState::Active},
        {ShopCurrency::Diamonds, 11, true, false, BuyButtonState::GotoShop},
        {ShopCurrency::Diamonds, 11, false, false, BuyButtonState::Inactive},
        {ShopCurrency::Free, 5000, false, true, BuyButtonState::Active},
    };
    // Both functions take the balances as an argument, so this test gets by without the fixture,
    // the controller or a save.
    CurrencySaveData currency;
    currency.coins = 100;
    currency.diamonds = 10;
    for (const Case& c : cases) {
        CoinsShopItemConfig item;
        item.currency = c.currency;
        item.cost = c.cost;
        // The same two expectations run for each row, so the trace is what tells which row failed.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.currency)) + " cost " + std::to_string(c.cost));
        EXPECT_EQ(ShopRules::CanAffordShopItem(item, currency), c.canAfford);
        EXPECT_EQ(ShopRules::GetBuyButtonState(item, currency, c.isShopUnlocked), c.state);
    }
}

// Both prices are one above the balance, so the smallest possible shortfall has to stop the
// purchase. The check comes before payment, grant and daily-offer bookkeeping, which is why all of
// them are looked at afterwards.
TEST_F(ShopRulesTest, AnItemThePlayerCannotAffordIsRefusedBeforeAnyEvent) {
    Enable();
    Save().currency.coins = 100;
    Save().currency.diamonds = 10;
    auto coinsPriced = Item<EnergyShopItemConfig>("Energy", ShopCurrency::Coins, 101);
    coinsPriced->energy = 3;
    auto diamondPriced = Item<CoinsShopItemConfig>("Coins", ShopCurrency::Diamonds, 11);
    diamondPriced->coins = 500;
    const int energyBefore = Save().currency.energy;

    // The recorder starts after the balances are set, so it sees nothing but the two purchase
    // attempts. The buy requests still reach it, but it leaves them out of othersThanBuy.
    EventRecorder events;
    engine::LogCapture log;
    Buy(coinsPriced);
    // Slot 0 makes this a daily-offer purchase. Without a slot, the check that
    // dailyOffers.purchases stays empty would have nothing to catch.
    Buy(diamondPriced, 0);

    EXPECT_EQ(events.othersThanBuy, 0) << "no spend, gain or purchase event";
    EXPECT_EQ(Save().currency.coins, 100);
    EXPECT_EQ(Save().currency.diamonds, 10);
    EXPECT_EQ(Save().currency.energy, energyBefore);
    EXPECT_TRUE(Save().dailyOffers.purchases.empty()) << "a refused daily offer is not marked as bought";
    EXPECT_TRUE(log.Contains("Purchase failed not enough resources."));
}

// The spend functions are called directly, past the affordability check of a shop purchase, so the
// spend has to refuse on its own by throwing.
TEST_F(ShopRulesTest, ASpendThatWouldStillOverspendRaisesAndChangesNothing) {
    Enable();
    Save().currency.coins = 100;
    Save().currency.diamonds = 10;
    EXPECT_THROW(MetagameEvents::SpendCoins(101, AnalyticsCurrencySink::Shop, "x"), engine::GameError);
    EXPECT_THROW(MetagameEvents::SpendDiamonds(11, AnalyticsCurrencySink::Shop, "x"), engine::GameError);
    // A throw must not leave a half-done subtraction behind: the balances stay at 100 and 10 and
    // do not become -1.
    EXPECT_EQ(Save().currency.coins, 100);
    EXPECT_EQ(Save().currency.diamonds, 10);
}

TEST_F(ShopRulesTest, PaysOnceThenGrantsAndAnnouncesWithTheAuthoredName) {
    Enable();
    // The balance equals the price, the lowest amount with which this purchase goes through: 100 -
    // 100 + 40 leaves 40.
    Save().currency.coins = 100;
    auto authored = Item<CoinsShopItemConfig>("Coin Sack", ShopCurrency::Coins, 100);
    authored->coins = 40;
    // The windows may hand a working copy; analytics still name the authored item.
    auto copy = ConfigAssetExtensions::CreateWorkingCopy(authored);
    // The new name makes copy and original distinguishable: analytics that read the name of the
    // object passed in would report "Coin Sack (copy)". Only the copy reaches Buy, so the way back
    // to the authored item has to come from the working copy itself.
    copy->name = "Coin Sack (copy)";

    EventRecorder events;
    Buy(copy);

    EXPECT_EQ(Save().currency.coins, 40) << "100 paid, 40 granted";
    ASSERT_EQ(events.coinSpends.size(), 1u);
    EXPECT_EQ(events.coinSpends[0].coins, 100);
    EXPECT_EQ(events.coinSpends[0].analyticsSink, AnalyticsCurrencySink::Shop);
    ASSERT_EQ(events.coinGains.size(), 1u);
    EXPECT_EQ(events.coinGains[0].analyticsSource, AnalyticsCurrencySource::Shop);
    EXPECT_EQ(events.coinGains[0].analyticsItem, "Coin Sack");
    // Coins sold directly are credited at once with nothing left to claim, unlike the coins from
    // the starter pack's chests further down.
    EXPECT_FALSE(events.coinGains[0].needsClaiming);
    ASSERT_EQ(events.purchases.size(), 1u);
    EXPECT_TRUE(events.purchases[0].wasSuccessful);
    // The purchase event refers to the item that was handed to Buy, here the renamed copy, while
    // the gain above carries the authored name.
    EXPECT_EQ(events.purchases[0].shopItemConfig, copy);
}

// Each item is free and the balances start at zero, so no payment mixes with the grants and the
// final totals equal the granted amounts.
TEST_F(ShopRulesTest, EachKindGrantsWhatItSells) {
    Enable();
    Save().currency.coins = 0;
    Save().currency.diamonds = 0;
    Save().currency.energy = 0;
    auto diamonds = Item<DiamondsShopItemConfig>("Diamonds", ShopCurrency::Free, 0);
    diamonds->SetDiamonds(25);
    auto energy = Item<EnergyShopItemConfig>("Energy", ShopCurrency::Free, 0);
    energy->energy = 2;
    auto skin = Item<PremiumSkinShopItemConfig>("Skin", ShopCurrency::Free, 0);
    // The item points at the base dino, and the save is later asked about that same dino. The skin
    // is a separate DinoUnitConfig that must be attached to the dino before the purchase.
    skin->skinnedDino = world.snappy;
    world.snappy->premiumSkin = Named<DinoUnitConfig>("Golden Snappy");
    auto faster = Item<FasterShotsShopItemConfig>("Faster", ShopCurrency::Free, 0);
    auto pack = Item<RewardPackShopItemConfig>("Cards", ShopCurrency::Free, 0);
    auto cards = Named<DinoPackConfig>("Rare Cards");
    cards->dino = world.rareA;
    cards->amount = 6;
    pack->rewardPack = cards;

    EventRecorder events;
    // The five items have different static types, so a bare braced list could not deduce one
    // element type. Naming the vector of base references converts them all.
    for (const engine::Ref<ShopItemConfig>& item : std::vector<engine::Ref<ShopItemConfig>>{diamonds, energy, skin, faster, pack})
        Buy(item);

    EXPECT_EQ(Save().currency.diamonds, 25);
    EXPECT_EQ(Save().currency.energy, 2);
    EXPECT_TRUE(Save().dinos.IsPremiumSkinUnlocked(*world.snappy));
    EXPECT_TRUE(Save().fasterShotsSaveData.IsTimerStarted());
    EXPECT_EQ(Save().dinos.GetOrCreateDino(*world.rareA).collectedCards, 6);
    ASSERT_EQ(events.unlockWindows.size(), 1u) << "a bought pack is presented in the shop's chest";
    // The window event carries a general unlockable, so the cast checks that the pack was wrapped
    // in a chest. The assertion after it stops the test before a null pointer would be
    // dereferenced.
    auto* shown = dynamic_cast<ChestUnlockConfig*>(events.unlockWindows[0].unlockableConfig.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->chestVisual, shop->shopChest);
    // The wrapped chest holds the very pack that was sold. The six cards were already credited, so
    // showing the chest must not add them again, which would make twelve.
    ASSERT_EQ(shown->contents.rewardPacks.size(), 1u);
    EXPECT_EQ(shown->contents.rewardPacks[0], pack->rewardPack);
    EXPECT_EQ(Save().dinos.GetOrCreateDino(*world.rareA).collectedCards, 6) << "presenting grants nothing more";
    EXPECT_EQ(events.purchases.size(), 5u);
}

// The starter item is an ordinary chest item that the fixture ties to the pack through
// starterPackShopItem. Buying it has to open its own chest, mark the pack as bought and add the
// extra chest.
TEST_F(ShopRulesTest, TheStarterPackMarksItselfBoughtAndAddsItsExtraChest) {
    Enable();
    Save().currency.diamonds = 50;
    // The pack must be unlocked and available first. Otherwise the check after the purchase that
    // it is no longer available would pass without the purchase having done anything.
    Save().starterPack.UnlockPack(*timeService);
    ASSERT_TRUE(Save().starterPack.IsAvailable(*timeService, starterPack->daysAvailable));
    const int coinsBefore = Save().currency.coins;

    EventRecorder events;
    Buy(starterItem);

    EXPECT_FALSE(Save().starterPack.IsAvailable(*timeService, starterPack->daysAvailable));
    EXPECT_TRUE(Save().starterPack.WasAlreadyPurchased());
    EXPECT_FALSE(Save().legendaryPack.WasAlreadyPurchased());
    ASSERT_EQ(events.analytics.size(), 1u);
    EXPECT_EQ(events.analytics[0].analyticsCurrency, AnalyticsCurrency::StarterPack);
    EXPECT_EQ(events.analytics[0].analyticsSource, AnalyticsCurrencySource::Shop);
    // Two chests are opened but one is gained: the pack's own chest is opened under the item's
    // name, and just the extra chest is announced with a GainChestEvent.
    ASSERT_EQ(events.openedChests.size(), 2u);
    EXPECT_EQ(events.openedChests[0].source, AnalyticsCurrencySource::StarterPack);
    EXPECT_EQ(events.openedChests[0].analyticsItemName, "Starter Pack");
    ASSERT_EQ(events.gainedChests.size(), 1u);
    EXPECT_EQ(events.gainedChests[0].chest, starterPack->extraChestShopItem);
    EXPECT_EQ(events.gainedChests[0].analyticsItemName, "Starter Pack Extra Chest");
    EXPECT_EQ(events.gainedChests[0].source, AnalyticsCurrencySource::StarterPack);
    EXPECT_TRUE(events.gainedChests[0].needsClaiming);
    EXPECT_EQ(Save().currency.diamonds, 0);
    // Both chests were opened with claiming: their coins are granted and wait for the chest window.
    EXPECT_EQ(Save().currency.coins - coinsBefore, 300 + 7);
    // The total is compared directly, not as a difference, so it relies on no coins waiting to be
    // claimed before the purchase. Own chest and extra chest give 300 + 7 = 307.
    EXPECT_EQ(Save().unclaimedCurrency.coins, 300 + 7);
}

// Both packs use the same config class, so what tells them apart is which save record gets marked
// and which source and item name the events carry. Checking that the starter pack stays unbought
// catches a mix-up of the two.
TEST_F(ShopRulesTest, TheLegendaryPackIsLabelledAsSuch) {
    Enable();
    Save().currency.diamonds = 250;
    EventRecorder events;
    Buy(legendaryItem);
    EXPECT_TRUE(Save().legendaryPack.WasAlreadyPurchased());
    EXPECT_FALSE(Save().starterPack.WasAlreadyPurchased());
    ASSERT_EQ(events.gainedChests.size(), 1u);
    EXPECT_EQ(events.gainedChests[0].analyticsItemName, "Legendary Pack Extra Chest");
    EXPECT_EQ(events.gainedChests[0].source, AnalyticsCurrencySource::LegendaryPack);
    // The emptiness check must be an assertion, because the next line reads the first element.
    ASSERT_FALSE(events.openedChests.empty());
    EXPECT_EQ(events.openedChests[0].source, AnalyticsCurrencySource::LegendaryPack);
}

TEST_F(ShopRulesTest, ABundleIsPaidOnceAtItsDiscountAndGrantsEveryItem) {
    Enable();
    Save().currency.coins = 0;
    // 64 diamonds cover the bundle price exactly but not the 80 that the two items cost
    // separately, so paying the items one by one could not succeed.
    Save().currency.diamonds = 64;
    Save().currency.energy = 0;
    auto coins = Item<CoinsShopItemConfig>("Bundle Coins", ShopCurrency::Diamonds, 50);
    coins->coins = 700;
    auto energy = Item<EnergyShopItemConfig>("Bundle Energy", ShopCurrency::Diamonds, 30);
    energy->energy = 4;
    auto bundle = Named<SpecialOfferBundleShopItemConfig>("Bundle");
    bundle->bundleItems = {coins, energy};
    // The price is derived from the items, so they have to be assigned first. 50 + 30 makes 80
    // diamonds and the result is 64, a fifth less. The currency is taken over from the items as
    // well.
    bundle->UpdatePriceFromBundleItems();
    ASSERT_EQ(bundle->cost, 64);
    ASSERT_EQ(bundle->currency, ShopCurrency::Diamonds);

    EventRecorder events;
    Buy(bundle);

    EXPECT_EQ(Save().currency.diamonds, 0);
    EXPECT_EQ(Save().currency.coins, 700);
    EXPECT_EQ(Save().currency.energy, 4);
    ASSERT_EQ(events.diamondSpends.size(), 1u) << "the items' own prices are not paid";
    ASSERT_EQ(events.coinGains.size(), 1u);
    // Gains inside a bundle are credited to the bundle the player bought, not to the item "Bundle
    // Coins" that supplied them.
    EXPECT_EQ(events.coinGains[0].analyticsItem, "Bundle");
}

TEST_F(ShopRulesTest, IslandUnlockTargetsTheNextIslandAndTheLastOneWhenAllAreStored) {
    Enable();
    auto unlock = Item<IslandUnlockShopItemConfig>("Island Unlock", ShopCurrency::Free, 0);
    // With one stored island, the next index is 1. The purchase has to append that entry and mark
    // it both unlocked and purchased.
    Save().worldMap.islands.resize(1);
    Buy(unlock);
    ASSERT_EQ(Save().worldMap.islands.size(), 2u);
    EXPECT_TRUE(Save().worldMap.islands[1].isUnlocked);
    EXPECT_TRUE(Save().worldMap.islands[1].wasPurchased);

    // Every island is stored already: the last island is the target again.
    Buy(unlock);
    // The size stays at 2: when no further island exists, the target index stays at the last
    // island and no third entry is appended.
    EXPECT_EQ(Save().worldMap.islands.size(), 2u);
    EXPECT_TRUE(Save().worldMap.islands[1].wasPurchased);

    // Capturing starts here so that the error can come from nothing but the call below. That call
    // names an island directly, past the shop's choice of target, and the refusal is logged
    // instead of thrown.
    engine::LogCapture log;
    MetagameEvents::UnlockIsland(Named<IslandConfig>("Elsewhere"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Trying to unlock island that is not in the world."));
}

TEST_F(ShopRulesTest, TheSeasonPassStartsTheTrackWhenNeededAndIsRecordedOncePerSeason) {
    Enable();
    auto pass = Item<SeasonPassShopItemConfig>("Pass", ShopCurrency::Free, 0);
    // The track has to start locked, or the check after the first purchase would not show that the
    // pass itself started it.
    ASSERT_FALSE(Save().rewardTrack.isUnlocked);
    Buy(pass);
    EXPECT_TRUE(Save().rewardTrack.isUnlocked);
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 0);
    EXPECT_TRUE(Save().rewardTrack.IsSeasonPassActive(Save().timer));
    const std::string recorded = Save().rewardTrack.lastSeasonPassDate;
    // One day later the same season is still running. Had the second purchase recorded its own
    // date, the stored value would differ from the one kept above.
    clock.Advance(engine::TimeSpan::FromDays(1));
    Buy(pass);
    EXPECT_EQ(Save().rewardTrack.lastSeasonPassDate, recorded);
    EXPECT_EQ(Save().rewardTrack.seasonIndex, 0);
}

TEST_F(ShopRulesTest, SkipsAndUnknownKindsAfterPayment) {
    Enable();
    Save().currency.coins = 10;
    // A skip item just names its target, and the purchase turns it into a finish event. The test
    // therefore looks at the events and not at training timers in the save.
    auto dinoSkip = Item<SkipDinoTrainingTimerShopItemConfig>("Skip Dino", ShopCurrency::Free, 0);
    dinoSkip->dinoUnitConfig = world.snappy;
    auto statSkip = Item<SkipHeroStatTrainingTimerShopItem>("Skip Stat", ShopCurrency::Free, 0);
    statSkip->statConfig = world.attack;

    // EventRecorder keeps no list for the two finish events, so this local listener collects them.
    // It must unregister in its destructor, because the event service outlives the test body and
    // would otherwise call a destroyed object.
    struct Seen : MetagameEventListener {
        Seen() { MetagameEventService::Instance().AddListener(*this); }
        ~Seen() override { MetagameEventService::Instance().RemoveListener(*this); }
        void HandleEvent(MetagameEvent& e) override {
            if (auto* d = dynamic_cast<FinishTrainingDinoEvent*>(&e)) dinos.push_back(d->dinoConfig);
            if (auto* s = dynamic_cast<FinishTrainingHeroStatsEvent*>(&e)) stats.push_back(s->statConfig);
        }
        std::vector<engine::Ref<DinoUnitConfig>> dinos;
        std::vector<engine::Ref<StatConfig>> stats;
    } seen;
    engine::LogCapture log;
    Buy(dinoSkip);
    Buy(statSkip);
    ASSERT_EQ(seen.dinos.size(), 1u);
    EXPECT_EQ(seen.dinos[0], world.snappy);
    ASSERT_EQ(seen.stats.size(), 1u);
    EXPECT_EQ(seen.stats[0], world.attack);

    // A type declared inside the test cannot match any kind the rules know, so the purchase is
    // sure to reach the branch for unhandled items.
    struct UnknownItem : ShopItemConfig {};
    auto unknown = std::make_shared<UnknownItem>();
    unknown->name = "Mystery";
    unknown->currency = ShopCurrency::Coins;
    // The price equals the whole balance, so a payment shows as exactly 0 coins even though
    // nothing is granted.
    unknown->cost = 10;
    Buy(unknown);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Trying to buy unhandled shop item Mystery"));
    EXPECT_EQ(Save().currency.coins, 0) << "the price is paid before the kind is looked at";
}

// ---- Daily offers ----

class DailyOffersTest : public ShopRulesTest {
public:
    // The base fixture and the daily member are both ready before this body runs, so they can be
    // filled here. Each weekday gets a bargain in slot 0 and a free gift in slot 1, and tests
    // refer to them by these positions. The gift's amount names its day: Monday gives 10, Sunday
    // 16.
    DailyOffersTest() {
        daily->isDailyOfferWeekGroup = true;
        for (int day = 0; day < ShopGroupConfig::kDaysPerWeek; ++day) {
            auto group = Named<ShopGroupConfig>("Day " + std::to_string(day));
            auto gift = Item<CoinsShopItemConfig>("Gift " + std::to_string(day), ShopCurrency::Free, 0);
            gift->coins = 10 + day;
            auto bargain = Item<CoinsShopItemConfig>("Bargain " + std::to_string(day), ShopCurrency::Coins, 5);
            bargain->coins = 50;
            group->items = {bargain, gift};
            daily->weekGroup.push_back(group);
        }
        // The plain group comes first and has no items. It serves as the group without weekdays
        // and adds nothing to the count of free items.
        shop->groups = {Named<ShopGroupConfig>("Plain"), daily};
    }
    engine::Ref<ShopGroupConfig> daily = Named<ShopGroupConfig>("Daily");
};

TEST_F(DailyOffersTest, TodaysWeekdayPicksTheDayGroupMondayFirst) {
    struct Case {
        int dayOfMonth;  // March 2026: the 9th is a Monday
        int debugOffset;
        int expectedEntry;
    };
    // The offset is added to the Monday-based weekday and wrapped into 0 to 6. Sunday plus 1 is 7
    // and wraps to 0. Monday minus 1 must give 6, although the C++ remainder of -1 by 7 is -1.
    // Wednesday plus 9 is 11, which leaves 4.
    const Case cases[] = {{9, 0, 0}, {10, 0, 1}, {14, 0, 5}, {15, 0, 6}, {15, 1, 0}, {9, -1, 6}, {11, 9, 4}};
    for (const Case& c : cases) {
        // At 23:30 UTC a time zone ahead of UTC may already be on the next day, so a weekday taken
        // from local time could pick the wrong group.
        clock.Set(engine::DateTime(2026, 3, c.dayOfMonth, 23, 30, 0, engine::DateTimeKind::Utc));
        daily->dayOfWeekDebugOffset = c.debugOffset;
        SCOPED_TRACE("day " + std::to_string(c.dayOfMonth) + " offset " + std::to_string(c.debugOffset));
        EXPECT_EQ(daily->ResolveShopGroup(*timeService), daily->weekGroup[static_cast<std::size_t>(c.expectedEntry)].get());
    }
    const ShopGroupConfig& plain = *shop->groups[0];
    EXPECT_EQ(plain.ResolveShopGroup(*timeService), &plain) << "other groups resolve to themselves";
}

TEST_F(DailyOffersTest, ABoughtFreeSlotStopsCountingUntilTomorrow) {
    Enable();
    const ShopGroupConfig* today = daily->ResolveShopGroup(*timeService);
    ASSERT_NE(today, nullptr);
    // One item counts: today's gift. The bargain costs coins, and the groups of the other six days
    // are not looked at.
    EXPECT_EQ(shop->CountUnclaimedFreeItems(*timeService, Save().dailyOffers), 1);
    const int coinsBefore = Save().currency.coins;

    // The slot has to be the item's position in today's group, because the purchase is remembered
    // by slot. Index 1 is the gift for both arguments.
    Buy(today->items[1], 1);

    EXPECT_EQ(Save().currency.coins, coinsBefore + 10 + 1) << "Tuesday's gift";
    EXPECT_TRUE(Save().dailyOffers.WasAlreadyPurchasedToday(*timeService, 1));
    // Purchases are tracked per slot, so buying the gift leaves the bargain in slot 0 available.
    EXPECT_FALSE(Save().dailyOffers.WasAlreadyPurchasedToday(*timeService, 0));
    EXPECT_EQ(shop->CountUnclaimedFreeItems(*timeService, Save().dailyOffers), 0);

    // Nothing is reset by hand: the stored purchase no longer counts as today's once the clock
    // moves on, and the next weekday brings its own gift in slot 1.
    clock.Advance(engine::TimeSpan::FromDays(1));
    EXPECT_EQ(shop->CountUnclaimedFreeItems(*timeService, Save().dailyOffers), 1);
}

// ---- Catalogue helpers ----

TEST(ShopCatalogueTest, ChestOverviewCountsCardsItemsCoinsAndBoosters) {
    ChestShopItemConfig item;
    item.chest = std::make_shared<ChestUnlockConfig>();
    // The amount is set while the concrete type is still known. The conversion to the base
    // reference afterwards gives the list elements one common type.
    auto pack = [](auto made, int amount) {
        made->amount = amount;
        return engine::Ref<RewardPackConfig>(made);
    };
    item.chest->contents.rewardPacks = {pack(std::make_shared<DinoPackConfig>(), 5),
                                        pack(std::make_shared<ShotPackConfig>(), 3),
                                        pack(std::make_shared<DinoItemPackConfig>(), 4),
                                        pack(std::make_shared<DinoItemPackConfig>(), 1),
                                        pack(std::make_shared<CoinPackConfig>(), 200),
                                        pack(std::make_shared<DiamondPackConfig>(), 30),
                                        pack(std::make_shared<SpellBoosterPackConfig>(), 2),
                                        nullptr};
    // Dino and shot cards add up by amount, 5 + 3 = 8. Dino items count by pack, so amounts 4 and
    // 1 give 2, not 5. Coins and boosters keep their amounts, 200 and 2. The 30 diamonds appear
    // nowhere in the overview, and the null entry is skipped.
    const ShopChestContentsOverview expected{8, 2, 200, 2};
    EXPECT_EQ(item.CreateOverview(), expected);
}

TEST(ShopCatalogueTest, RewardPackItemTitlesAndPrices) {
    auto dino = Named<DinoUnitConfig>("Spitty");
    dino->dinoTitle = "Spitty";
    RewardPackShopItemConfig item;
    item.title = "Own Title";
    EXPECT_EQ(item.Title(), "Own Title") << "no pack";
    auto cards = std::make_shared<DinoPackConfig>();
    cards->dino = dino;
    item.rewardPack = cards;
    // For a card pack, customize makes the item keep its own title instead of one derived from the
    // pack.
    item.customize = true;
    EXPECT_EQ(item.Title(), "Own Title");
    auto dinoItem = std::make_shared<DinoItemPackConfig>();
    dinoItem->dino = dino;
    item.rewardPack = dinoItem;
    // The placeholder is filled with the dino's title. The check compares just the start of the
    // result, so any text after it is left open.
    item.title = "Crest for {0}";
    // A dino-item title is a format even when customized.
    EXPECT_EQ(item.Title().rfind("Crest for Spitty", 0), 0u) << item.Title();

    // The shop hides boosters of spells the player does not have.
    PlayerSaveData save;
    // The item still holds the dino-item pack, and the save knows no spells. The answer is true
    // because the spell condition applies to booster packs alone.
    EXPECT_TRUE(item.IsSpellUnlocked(save)) << "not a booster pack";
    auto spell = Named<ShieldSpellConfig>("Shield");
    auto boosters = std::make_shared<SpellBoosterPackConfig>();
    boosters->spell = spell;
    item.rewardPack = boosters;
    EXPECT_FALSE(item.IsSpellUnlocked(save));
    // Unlocking is enough to make the boosters show up; the spell does not have to be claimed
    // first.
    save.spells.UnlockSpell(*spell);
    EXPECT_TRUE(item.IsSpellUnlocked(save));

    item.currency = ShopCurrency::Free;
    EXPECT_EQ(item.GetLocalizedPrice(), "Free");
    item.currency = ShopCurrency::Diamonds;
    item.cost = 120;
    EXPECT_EQ(item.GetLocalizedPrice(), " 120");
}

} // namespace
} // namespace fern::test
