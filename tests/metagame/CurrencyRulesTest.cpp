// Coins, diamonds and ad rewards through the metagame controller.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "metagame/CurrencyRules.h"
#include "metagame/MetagameControllerFixture.h"
#include "services/ads/AdRewardConfig.h"

namespace fern::test {
namespace {

using CurrencyRulesTest = MetagameControllerFixture;

TEST_F(CurrencyRulesTest, GainsThatNeedClaimingWaitInTheUnclaimedPartUntilClaimed) {
    MetagameController& metagame = Enable();
    Step();
    // The starting balances are set to zero so the checks below can use absolute amounts.
    Save().currency.coins = 0;
    Save().currency.diamonds = 0;
    // A gain that needs claiming is added to both records: 40 + 15 = 55 coins in the balance, but
    // just the 40 in the unclaimed part.
    MetagameEvents::GainCoins(40, AnalyticsCurrencySource::LevelChest, "Chest", true);
    MetagameEvents::GainCoins(15, AnalyticsCurrencySource::Shop, "Coins", false);
    MetagameEvents::GainDiamonds(3, AnalyticsCurrencySource::RewardTrack, "Track", true);
    EXPECT_EQ(Save().currency.coins, 55);
    EXPECT_EQ(Save().unclaimedCurrency.coins, 40);
    EXPECT_EQ(Save().currency.diamonds, 3);
    EXPECT_EQ(Save().unclaimedCurrency.diamonds, 3);

    MetagameContext context = metagame.Context();
    // Claiming lowers the unclaimed part and leaves the balance alone, so the balance stays at 55
    // and the coins are not paid twice.
    CurrencyRules::ClaimCoins(context, 40);
    CurrencyRules::ClaimDiamonds(context, 3);
    EXPECT_EQ(Save().unclaimedCurrency.coins, 0);
    EXPECT_EQ(Save().unclaimedCurrency.diamonds, 0);
    EXPECT_EQ(Save().currency.coins, 55) << "claiming only shows what was already granted";

    MetagameEvents::SpendCoins(55, AnalyticsCurrencySink::DinoUpgrade, "Snappy-2");
    EXPECT_EQ(Save().currency.coins, 0) << "the whole balance can be spent";

    CurrencySaveData cheat;
    cheat.coins = 7;
    cheat.diamonds = 8;
    cheat.energy = 9;
    // Energy was not reset above, so its check is relative. Coins go from 0 to 7 and diamonds from
    // 3 to 3 + 8 = 11.
    const int energyBefore = Save().currency.energy;
    MetagameEvents::CheatAddCurrency(cheat);
    EXPECT_EQ(Save().currency.coins, 7);
    EXPECT_EQ(Save().currency.diamonds, 11);
    EXPECT_EQ(Save().currency.energy, energyBefore + 9);
}

// A reward type that the rules have no case for, used to reach their error path.
struct UnknownAdReward : AdRewardConfig {};

TEST_F(CurrencyRulesTest, AWatchedAdGrantsItsReward) {
    Enable();
    Step();
    MetagameListener listener(Save());

    auto energyAd = Named<EnergyAdRewardConfig>("Energy Ad Reward");
    energyAd->gainEnergy = 2;
    // With the fixture's maximum of 5, a gain that was capped would stop at 5 instead of reaching
    // 4 + 2 = 6.
    Save().currency.energy = 4;
    MetagameEvents::GainAdReward(energyAd);
    EXPECT_EQ(Save().currency.energy, 6) << "ad energy may exceed the maximum";

    struct CoinsCase {
        float multiplier;
        int baseCoins;
        int extra;
    };
    // The base coins were paid before, so the ad adds base times (multiplier - 1), rounded down:
    // 25 at 1.5 gives 12.5, hence 12. A base of zero still sends one gain event, with 0 coins.
    for (const CoinsCase& c : {CoinsCase{2.0f, 120, 120}, CoinsCase{1.5f, 25, 12}, CoinsCase{2.0f, 0, 0}}) {
        auto coinsAd = Named<DoubleCoinsAdRewardConfig>("Double Coins Ad Reward");
        coinsAd->coinMultiplier = c.multiplier;
        coinsAd->UpdateBaseCoins(c.baseCoins);
        const int before = Save().currency.coins;
        // Cleared for each case so that the size check counts this ad's event alone.
        listener.coinGains.clear();
        MetagameEvents::GainAdReward(coinsAd);
        EXPECT_EQ(Save().currency.coins - before, c.extra);
        ASSERT_EQ(listener.coinGains.size(), 1u);
        EXPECT_EQ(listener.coinGains[0].analyticsSource, AnalyticsCurrencySource::AdReward);
        EXPECT_EQ(listener.coinGains[0].analyticsItem, "Double Coins Ad Reward");
        EXPECT_FALSE(listener.coinGains[0].needsClaiming);
    }
    EXPECT_EQ(Save().unclaimedCurrency.coins, 0);

    auto unknown = std::make_shared<UnknownAdReward>();
    unknown->name = "Mystery Ad";
    // Comparing the whole save as JSON catches a change in any saved field, not just in the
    // currencies.
    const std::string before = Save().ToJson();
    engine::LogCapture log;
    MetagameEvents::GainAdReward(unknown);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Mystery Ad is not yet implemented"));
    EXPECT_EQ(Save().ToJson(), before);
}

} // namespace
} // namespace fern::test
