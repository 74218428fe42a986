/*
 * Checks how reward packs turn into player progress, both through a chest gain sent over the event
 * bus and through direct calls to RewardPackRules::ApplyRewardPacks. The harness passes bus events
 * to the currency rules and to RewardPackRules, and keeps copies of the opened chests and currency
 * gains. The tests then compare the authored packs, the packs in the opened chest and the amounts
 * in the save. Claiming is a second step: it lowers the unclaimed counters and leaves what the
 * player owns alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/ChestConfig.h"
#include "config/RewardPackConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "metagame/RewardPackRules.h"
#include "metagame/RewardsTestWorld.h"

namespace fern {
namespace {

using test::Named;
using PackList = std::vector<engine::Ref<RewardPackConfig>>;

engine::Ref<CoinPackConfig> Coins(int amount) {
    auto pack = Named<CoinPackConfig>("Coins " + std::to_string(amount));
    pack->amount = amount;
    return pack;
}

engine::Ref<DinoPackConfig> DinoCards(const engine::Ref<DinoUnitConfig>& dino, int amount) {
    auto pack = Named<DinoPackConfig>(dino->name + " Cards");
    pack->dino = dino;
    pack->amount = amount;
    return pack;
}

// Leaves the amount at the config's default. The chest test below counts one card for each of its
// two random packs.
engine::Ref<DinoPackConfig> RandomDino(CardRarity rarity) {
    auto pack = Named<DinoPackConfig>("Random Dino");
    pack->chooseDinoRandomly = true;
    pack->rarity = rarity;
    return pack;
}

// The chest holds references to the same pack objects the test made, so a rule that changed a pack
// in place would show up in the authored chest.
engine::Ref<ChestUnlockConfig> Chest(const std::string& name, PackList packs) {
    auto chest = Named<ChestUnlockConfig>(name);
    chest->chestVisual = Named<ChestConfig>("Wooden Chest");
    chest->contents.rewardPacks = std::move(packs);
    return chest;
}

class RewardPackRulesTest : public ::testing::Test {
protected:
    // The harness already starts with the currency rules, so adding this one module is enough for
    // a chest to pay out coins as well as cards.
    RewardPackRulesTest() { harness.Add<RewardPackRules>(); }

    // Sends the event over the bus rather than calling the rule, so the whole path is covered. The
    // effects are in place when this returns, and an exception from a rule reaches the caller.
    void Gain(const engine::Ref<ChestUnlockConfig>& chest, bool needsClaiming = true) {
        MetagameEvents::GainChest(chest, AnalyticsCurrencySource::Shop, "Shop Chest", needsClaiming);
    }

    test::RewardsTestWorld world;
    // Must stay below `world`: it is built from world.context and keeps a reference to it. Members
    // are destroyed in reverse order, so the harness also goes first.
    test::RulesHarness harness{world.context};
};

// Three coin packs must give a single gain event of 10 + 5 + 30 = 45, not three events, and the
// event must carry the source and item name of the chest.
TEST_F(RewardPackRulesTest, AnAllCoinChestPaysOneGainWithTheSum) {
    auto chest = Chest("Coin Chest", {Coins(10), Coins(5), Coins(30)});
    Gain(chest);
    ASSERT_EQ(harness.openedChests.size(), 1u);
    ASSERT_EQ(harness.coinGains.size(), 1u);
    const GainCoinsEvent& gain = harness.coinGains[0];
    EXPECT_EQ(gain.coins, 45);
    EXPECT_EQ(gain.analyticsSource, AnalyticsCurrencySource::Shop);
    EXPECT_EQ(gain.analyticsItem, "Shop Chest");
    EXPECT_TRUE(gain.needsClaiming);
    EXPECT_EQ(world.save->currency.coins, 45);
    // With claiming required, the 45 coins are in the balance at once and are also counted as
    // unclaimed.
    EXPECT_EQ(world.save->unclaimedCurrency.coins, 45);
    // The opened chest is a resolved copy; the authored chest keeps its three packs.
    EXPECT_NE(harness.openedChests[0].chest, chest);
    EXPECT_EQ(harness.openedChests[0].chest->contents.rewardPacks.size(), 1u);
    EXPECT_EQ(chest->contents.rewardPacks.size(), 3u);
    EXPECT_EQ(chest->contents.rewardPacks[0]->amount, 10);
}

TEST_F(RewardPackRulesTest, TheCardsShownInTheOpenedChestAreTheCardsGranted) {
    // Random draws take owned dinos of the wanted rarity. Exactly two rares are owned, so two
    // draws without a repeat must pick both, whichever comes first.
    world.Own(world.rareA);
    world.Own(world.rareB);
    // A fixed seed makes the draws repeatable, though the expected cards hold for either order.
    engine::Random::InitState(7);
    Gain(Chest("Rare Chest", {RandomDino(CardRarity::Rare), DinoCards(world.snappy, 2), RandomDino(CardRarity::Rare),
                              DinoCards(world.snappy, 3)}));
    ASSERT_EQ(harness.openedChests.size(), 1u);
    const PackList& shown = harness.openedChests[0].chest->contents.rewardPacks;
    // Snappy's two packs combine into one; the random ones do not and draw different dinos.
    ASSERT_EQ(shown.size(), 3u);
    // Sums the cards by name, so the order of the draws does not matter. Drawing one rare twice
    // would show as 2 cards under a single name and fail.
    std::map<std::string, int> shownCards;
    for (const auto& pack : shown) {
        auto dinoPack = std::dynamic_pointer_cast<DinoPackConfig>(pack);
        ASSERT_TRUE(dinoPack && dinoPack->dino);
        shownCards[dinoPack->dino->name] += pack->amount;
    }
    EXPECT_EQ(shownCards, (std::map<std::string, int>{{"Rare A", 1}, {"Rare B", 1}, {"Snappy", 5}}));
    for (const auto& [name, cards] : shownCards) {
        // The granted cards are read from the save and compared with those shown. A second random
        // draw at the time of granting could make the two differ.
        const DinoSaveData* record = world.save->dinos.FindDinoByName(name);
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->collectedCards, cards) << name;
        EXPECT_EQ(record->unclaimedCards, cards) << name;
    }
    // Snappy came from the chest: unlocked, but its unlock presentation is still due.
    EXPECT_TRUE(world.save->dinos.FindDinoByName("Snappy")->isUnlocked);
    EXPECT_FALSE(world.save->dinos.FindDinoByName("Snappy")->isClaimed);
}

TEST_F(RewardPackRulesTest, AChestThatCannotBeResolvedIsNotOpenedAndGrantsNothing) {
    world.Own(world.rareA);
    // The owned dino is rare while the pack wants an uncommon one, so there is nothing to draw
    // from. The coins come first in the list and still must not be paid: the whole chest is
    // resolved before anything is granted.
    auto chest = Chest("Odd Chest", {Coins(100), RandomDino(CardRarity::Uncommon)});
    EXPECT_THROW(Gain(chest), engine::GameError);
    EXPECT_TRUE(harness.openedChests.empty());
    EXPECT_EQ(world.save->currency.coins, 0);
}

TEST_F(RewardPackRulesTest, AChestResolvingToNoPackOpensEmptyWithAWarning) {
    engine::LogCapture log;
    // The null pack is dropped while the chest is resolved, which leaves an empty list. That is a
    // warning and not an error, so the chest still opens.
    Gain(Chest("Empty Chest", {nullptr}));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Chest 'Empty Chest' resolved to no reward packs"));
    ASSERT_EQ(harness.openedChests.size(), 1u);
    EXPECT_TRUE(harness.openedChests[0].chest->contents.rewardPacks.empty());
    // An empty chest sends no coin gain at all, not even one of zero coins.
    EXPECT_TRUE(harness.coinGains.empty());
}

TEST_F(RewardPackRulesTest, EachPackKindLandsInItsRecord) {
    world.rareA->premiumSkin = Named<DinoUnitConfig>("Rare A Gold");
    // Owning the dino this way starts it at item level 0, so the level 5 checked below can come
    // only from the pack.
    world.Own(world.rareA);
    auto shotPack = Named<ShotPackConfig>("Rock Cards");
    shotPack->shot = world.rock;
    shotPack->amount = 4;
    auto spellPack = Named<SpellBoosterPackConfig>("Shield Boosters");
    spellPack->spell = world.shield;
    spellPack->amount = 3;
    auto itemPack = Named<DinoItemPackConfig>("Rare A Helmet");
    itemPack->dino = world.rareA;
    itemPack->level = 5;
    itemPack->amount = 9;  // not used: an item pack sets a level
    auto skinPack = Named<PremiumSkinPackConfig>("Rare A Skin");
    skinPack->skinnedDino = world.rareA;
    auto diamonds = Named<DiamondPackConfig>("Diamonds");
    diamonds->amount = 7;

    // The last argument switches claiming off. Cards and diamonds are added to what the player
    // owns, and the unclaimed counters stay at 0.
    RewardPackRules::ApplyRewardPacks(world.context, {shotPack, spellPack, itemPack, skinPack, diamonds},
                                      AnalyticsCurrencySource::RewardTrack, "Track", false);

    const ShotSaveData* rock = world.save->shots.FindShotByName("Rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->isUnlocked);
    // Switching claiming off affects the counters but not this flag: a shot first gained from a
    // pack stays unclaimed, while the spell below is both unlocked and claimed.
    EXPECT_FALSE(rock->isClaimed);
    EXPECT_EQ(rock->collectedCards, 4);
    EXPECT_EQ(rock->unclaimedCards, 0);
    const SpellSaveData* shield = world.save->spells.FindSpellByName("Shield");
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->isUnlocked && shield->isClaimed);
    EXPECT_EQ(shield->boosterCount, 3);
    const DinoSaveData* rareA = world.save->dinos.FindDinoByName("Rare A");
    // The pack's level is stored, 5, and not its amount of 9.
    EXPECT_EQ(rareA->aquiredItemLevel, 5);
    EXPECT_TRUE(rareA->isPremiumSkinUnlocked);
    ASSERT_EQ(harness.diamondGains.size(), 1u);
    EXPECT_EQ(harness.diamondGains[0].diamonds, 7);
    EXPECT_EQ(harness.diamondGains[0].analyticsSource, AnalyticsCurrencySource::RewardTrack);
    EXPECT_EQ(world.save->currency.diamonds, 7);
    EXPECT_EQ(world.save->unclaimedCurrency.diamonds, 0);
}

TEST_F(RewardPackRulesTest, UnresolvedRandomPacksAreLoggedAndSkipped) {
    auto randomItem = Named<DinoItemPackConfig>("Random Helmet");
    randomItem->chooseDinoRandomly = true;
    auto randomShot = Named<ShotPackConfig>("Random Shot");
    randomShot->chooseShotRandomly = true;
    engine::LogCapture log;
    // Random packs have to be resolved to a target before they are applied. Three unresolved ones
    // come first and the coins last, so the 20 coins prove that the loop carries on after an
    // error.
    RewardPackRules::ApplyRewardPacks(world.context, {RandomDino(CardRarity::Rare), randomItem, randomShot, Coins(20)},
                                      AnalyticsCurrencySource::StarChest, "1-1", true);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "trying to apply unresolved dino reward pack: Random Dino"));
    EXPECT_TRUE(
        log.Contains(engine::Log::Level::Error, "trying to apply unresolved dino item reward pack: Random Helmet"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "trying to apply unresolved reward pack: Random Shot"));
    // A skipped pack must not leave an empty record behind for a dino or shot that was never
    // chosen.
    EXPECT_TRUE(world.save->dinos.dinos.empty());
    EXPECT_TRUE(world.save->shots.shots.empty());
    EXPECT_EQ(world.save->currency.coins, 20);
}

TEST_F(RewardPackRulesTest, ClaimingAPackCountsItsAmountsAsShown) {
    auto snappyCards = DinoCards(world.snappy, 3);
    auto rockCards = Named<ShotPackConfig>("Rock Cards");
    rockCards->shot = world.rock;
    rockCards->amount = 2;
    auto diamonds = Named<DiamondPackConfig>("Diamonds");
    diamonds->amount = 4;
    RewardPackRules::ApplyRewardPacks(world.context, {Coins(50), diamonds, snappyCards, rockCards},
                                      AnalyticsCurrencySource::IslandChest, "Island Chest", true);
    EXPECT_EQ(world.save->unclaimedCurrency.coins, 50);

    // This is a different object from the 50 coin pack that was granted: claiming goes by kind and
    // amount, not by identity. 50 - 30 leaves 20 unclaimed.
    MetagameEvents::ClaimRewardPack(Coins(30));
    MetagameEvents::ClaimRewardPack(diamonds);
    MetagameEvents::ClaimRewardPack(snappyCards);
    MetagameEvents::ClaimRewardPack(rockCards);
    EXPECT_EQ(world.save->unclaimedCurrency.coins, 20);
    EXPECT_EQ(world.save->unclaimedCurrency.diamonds, 0);
    EXPECT_EQ(world.save->dinos.FindDinoByName("Snappy")->unclaimedCards, 0);
    EXPECT_EQ(world.save->shots.FindShotByName("Rock")->unclaimedCards, 0);
    // Claimed amounts stay owned.
    EXPECT_EQ(world.save->currency.coins, 50);
    EXPECT_EQ(world.save->dinos.FindDinoByName("Snappy")->collectedCards, 3);

    // More than is unclaimed: refused, nothing changes.
    EXPECT_THROW(MetagameEvents::ClaimRewardPack(Coins(21)), engine::GameError);
    EXPECT_EQ(world.save->unclaimedCurrency.coins, 20);
}

} // namespace
} // namespace fern
