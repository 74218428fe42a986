#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/EnergyConfig.h"
#include "config/UnlockableConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/IslandConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "config/RewardPackConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/StatConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "save/CurrencySaveData.h"
#include "save/DinosSaveData.h"
#include "save/HeroSaveData.h"
#include "save/HintsSaveData.h"
#include "save/ShotsSaveData.h"
#include "save/SpellsSaveData.h"
#include "save/UnlockablesSaveData.h"
#include "save/WorldMapSaveData.h"
#include "save/SaveTestSupport.h"

namespace fern {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::Log;
using engine::Ref;
using engine::TimeSpan;
using Stat = StatConfig::Stat;

// Catches std::exception, so one helper can compare messages whatever type derived from it a
// record throws.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

// Without a third argument the wait is a default WaitDuration.
LevelUpgradeCost Cost(int cards, int coins, WaitDuration wait = {}) {
    LevelUpgradeCost cost;
    cost.cardCost = cards;
    cost.coinCost = coins;
    cost.waitDuration = wait;
    return cost;
}

// The entry at index i prices the step from level i + 1 to i + 2, so the first one pays for level
// 2.
Ref<LevelUpgradeCostsConfig> Costs(std::vector<LevelUpgradeCost> levels) {
    auto costs = std::make_shared<LevelUpgradeCostsConfig>();
    costs->levels = std::move(levels);
    return costs;
}

template <class Config>
Ref<Config> Named(const std::string& name) {
    auto config = std::make_shared<Config>();
    config->name = name;
    return config;
}

class ProgressRecordsTest : public ::testing::Test {
protected:
    ProgressRecordsTest() {
        // Snappy has two priced steps, the first with a two-hour training: 10 cards and 100 coins,
        // then 20 and 200. Rock has just one, so at level 2 it has run past its table.
        snappy->upgrade.costs = Costs({Cost(10, 100, {0, 2, 0, 0}), Cost(20, 200)});
        rock->upgrade.costs = Costs({Cost(10, 50)});
    }

    // Take returns the announcements since the last Take and starts again at zero, so a call whose
    // result is ignored simply resets the counter.
    test::AnnouncementCounter announced;
    Ref<DinoUnitConfig> snappy = Named<DinoUnitConfig>("Snappy");
    Ref<ShotConfig> rock = Named<ShotConfig>("Rock");
};

TEST_F(ProgressRecordsTest, SpendingMoreCurrencyThanOwnedRaisesAndKeepsTheBalance) {
    CurrencySaveData currency;
    currency.coins = 4;
    currency.diamonds = 2;
    // Each attempt asks for one more than is owned. It must throw before touching the balance, and
    // without announcing a change.
    EXPECT_EQ(ErrorOf([&] { currency.SpendCoins(5); }), "Not enough coins");
    EXPECT_EQ(ErrorOf([&] { currency.SpendDiamonds(3); }), "Not enough diamonds");
    EXPECT_EQ(currency.coins, 4);
    EXPECT_EQ(currency.diamonds, 2);
    EXPECT_EQ(announced.Take(), 0);
    // Spending the exact balance is allowed and leaves zero.
    currency.SpendCoins(4);
    currency.SpendDiamonds(2);
    EXPECT_EQ(currency.coins, 0);
    EXPECT_EQ(currency.diamonds, 0);
    currency.SpendEnergy(3); // the energy rules check beforehand; no bound here
    EXPECT_EQ(currency.energy, -3);
    // The three spends that went through announce once each; the two refused ones add nothing.
    EXPECT_EQ(announced.Take(), 3);
}

TEST_F(ProgressRecordsTest, CurrencyValuesAndText) {
    EnergyConfig energy;
    energy.initialEnergy = 6;
    EXPECT_TRUE(CurrencySaveData::Initial(energy).Equals(CurrencySaveData{6, 0, 0}));
    EXPECT_TRUE(CurrencySaveData::Empty().IsEmpty());
    EXPECT_EQ(CurrencySaveData::Max().coins, 2147483647);
    EXPECT_EQ(CurrencySaveData::Max().energy, 2147483647);

    CurrencySaveData currency{1, 2, 3};
    currency.AddCurrency(CurrencySaveData{10, 20, 30});
    currency.GiveCoins(1);
    currency.GiveDiamonds(1);
    currency.GiveEnergy(1);
    EXPECT_EQ(currency.ToString(), "coins=34, diamonds=23, energy=12");
    EXPECT_EQ(announced.Take(), 4);
    CurrencySaveData copy = currency.Copy();
    EXPECT_TRUE(copy.Equals(currency));
    copy.coins = 0;
    EXPECT_EQ(currency.coins, 34);
    EXPECT_FALSE(copy.Equals(currency));

    // Giving the most there is on top of a balance saturates instead of wrapping negative.
    currency.AddCurrency(CurrencySaveData::Max());
    EXPECT_TRUE(currency.Equals(CurrencySaveData::Max())) << currency.ToString();
    currency.GiveCoins(1);
    EXPECT_EQ(currency.coins, 2147483647);
}

TEST_F(ProgressRecordsTest, CardsThatMakeTheNextLevelAffordableSetTheBadgeOnce) {
    DinosSaveData dinos;
    dinos.CreateDino(*snappy).collectedCards = 8;
    // 8 + 4 = 12 crosses the price of 10, and crossing it is what sets the badge. The last
    // argument also books the cards as unclaimed.
    dinos.AddCards(*snappy, 4, true);
    EXPECT_TRUE(dinos.HasUpgradeNotification(*snappy));
    EXPECT_EQ(dinos.FindDinoByName("Snappy")->collectedCards, 12);
    EXPECT_EQ(dinos.FindDinoByName("Snappy")->unclaimedCards, 4);

    dinos.ClearUpgradeNotification(*snappy);
    // The count goes from 12 to 16, both above the price, so a badge the player has already
    // cleared does not come back. With false the unclaimed count stays at 4.
    dinos.AddCards(*snappy, 4, false); // already affordable before
    EXPECT_FALSE(dinos.HasUpgradeNotification(*snappy));
    EXPECT_EQ(dinos.FindDinoByName("Snappy")->unclaimedCards, 4);
    EXPECT_EQ(announced.Take(), 3);

    ShotsSaveData shots;
    shots.AddCards(*rock, 10, true); // creates the record; 0 -> 10 reaches the cost
    EXPECT_TRUE(shots.HasUpgradeNotification(*rock));
    EXPECT_EQ(shots.CountUpgradeNotifications(), 1);
}

TEST_F(ProgressRecordsTest, ClaimingMoreCardsThanUnclaimedLogsAndClears) {
    DinosSaveData dinos;
    // CreateDino hands back a reference to the stored record, so the field is set on the entry
    // that the calls below find by name.
    dinos.CreateDino(*snappy).unclaimedCards = 3;
    ShotsSaveData shots;
    shots.CreateShot(*rock).unclaimedCards = 3;
    engine::LogCapture log;
    // Claiming 5 of 3 is logged and stops at zero; plain subtraction would leave -2.
    dinos.ClaimCards(*snappy, 5);
    shots.ClaimCards(*rock, 5);
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Trying to claim 5 cards which is more than the currently 3 unclaimed cards for dino Snappy"));
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Trying to claim 5 cards which is more than the currently 3 unclaimed cards for shot Rock"));
    EXPECT_EQ(dinos.FindDinoByName("Snappy")->unclaimedCards, 0);
    EXPECT_EQ(shots.FindShotByName("Rock")->unclaimedCards, 0);

    dinos.FindDinoByName("Snappy")->unclaimedCards = 6;
    // A claim within the limit subtracts normally, 6 - 2 = 4.
    dinos.ClaimCards(*snappy, 2);
    EXPECT_EQ(dinos.FindDinoByName("Snappy")->unclaimedCards, 4);
    // The two excessive claims changed a count as well, so they announce just like the valid one.
    EXPECT_EQ(announced.Take(), 3);
}

TEST_F(ProgressRecordsTest, SpendingMoreCardsThanCollectedRaisesAndChangesNothing) {
    DinosSaveData dinos;
    dinos.CreateDino(*snappy).collectedCards = 7;
    EXPECT_EQ(ErrorOf([&] { dinos.SpendCards(*snappy, 10); }),
              "Cannot afford card cost of 10 for Snappy. Current card count is 7");
    EXPECT_EQ(dinos.FindDinoByName("Snappy")->collectedCards, 7);
    // Seven of seven may be spent; the refusal above starts at one card too many.
    dinos.SpendCards(*snappy, 7);
    EXPECT_EQ(dinos.FindDinoByName("Snappy")->collectedCards, 0);

    ShotsSaveData shots;
    shots.SpendCards(*rock, 3); // a missing shot record does nothing
    EXPECT_EQ(shots.FindShotByName("Rock"), nullptr);
}

TEST_F(ProgressRecordsTest, DinoLookupsCreateOnlyWhereTheyShould) {
    DinosSaveData dinos;
    // Reading a dino without a record gives a level 1 default that is not stored, so changes made
    // to it would be lost.
    EXPECT_EQ(dinos.GetDino(*snappy).LevelWithoutTraining(), 1); // detached default
    // For a missing record this returns 0, unlike the default above, so a caller can tell a
    // missing dino from one at level 1.
    EXPECT_EQ(dinos.GetDinoLevel(*snappy), 0);
    EXPECT_FALSE(dinos.CanUpgrade(*snappy, CurrencySaveData::Max()));
    // Claiming does not create a record, so the list must still be empty.
    dinos.ClaimDino(*snappy);
    EXPECT_TRUE(dinos.dinos.empty());
    EXPECT_FALSE(dinos.IsDinoUnlocked(*snappy)); // creates the record
    EXPECT_EQ(dinos.dinos.size(), 1u);
    dinos.ClaimDino(*snappy); // not unlocked: not claimed
    EXPECT_FALSE(dinos.dinos[0].isClaimed);
    // Unlocking must come before claiming. The same claim that was ignored above now succeeds.
    dinos.UnlockDino(*snappy);
    dinos.ClaimDino(*snappy);
    EXPECT_TRUE(dinos.dinos[0].isClaimed);
    // The existing entry is found by its config, so no second one is added.
    dinos.GetOrCreateDino(*snappy);
    EXPECT_EQ(dinos.dinos.size(), 1u);
}

TEST_F(ProgressRecordsTest, ItemsAndUpgradesOfDinos) {
    DinosSaveData dinos;
    dinos.UnlockDino(*snappy);
    dinos.SetItemLevel(*snappy, 2);
    EXPECT_TRUE(dinos.CanEquipItem(*snappy));
    EXPECT_EQ(dinos.CountUpgradeNotifications(), 1); // an item to equip counts as a badge
    dinos.EquipItem(*snappy);
    EXPECT_FALSE(dinos.CanEquipItem(*snappy));
    EXPECT_EQ(dinos.CountUpgradeNotifications(), 0);

    dinos.FindDinoByName("Snappy")->collectedCards = 10;
    // The 10 cards are there, so the coins decide: 99 is one short of the price and 100 is enough.
    EXPECT_FALSE(dinos.CanUpgrade(*snappy, CurrencySaveData{0, 0, 99}));
    EXPECT_TRUE(dinos.CanUpgrade(*snappy, CurrencySaveData{0, 0, 100}));
    dinos.LevelUp(*snappy);
    EXPECT_EQ(dinos.GetDinoLevel(*snappy), 2);
    EXPECT_FALSE(dinos.CanAffordCards(*snappy)); // level 2 costs 20

    dinos.AddUpgradeNotification(*snappy);
    announced.Take();
    // The first call removes the badge and announces; the second finds none and stays silent.
    dinos.ClearAllUpgradeNotifications();
    dinos.ClearAllUpgradeNotifications();
    EXPECT_EQ(announced.Take(), 1);
}

TEST_F(ProgressRecordsTest, PremiumSkinNeedsASkinConfiguration) {
    DinosSaveData dinos;
    dinos.UnlockDino(*snappy);
    engine::LogCapture log;
    // The config has no skin, so the unlock is logged and refused without an exception, and the
    // flag stays false.
    dinos.UnlockPremiumSkin(*snappy);
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Cannot unlock premium skin for dino Snappy. It has no configuration for a skin."));
    EXPECT_FALSE(dinos.dinos[0].isPremiumSkinUnlocked);
    EXPECT_FALSE(dinos.IsPremiumSkinUnlocked(*snappy));
}

TEST_F(ProgressRecordsTest, DinoTrainingTimer) {
    engine::ScopedTimeZone zone("UTC0");
    DinoSaveData dino("Snappy");
    const DateTime start(2026, 3, 10, 8, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(dino.LevelWithTraining(), 1);
    dino.StartTrainingTimer(start);
    EXPECT_EQ(dino.LevelWithTraining(), 2);
    EXPECT_EQ(dino.LevelWithoutTraining(), 1);
    EXPECT_EQ(dino.GetTrainingFinishedTime(*snappy), start.AddHours(2));
    EXPECT_EQ(dino.CheckTrainingFinished(*snappy, start.AddHours(2)), false);
    EXPECT_EQ(dino.CheckTrainingFinished(*snappy, start.AddHours(2).AddTicks(1)), true);

    dino.trainingTimerStarted = "half past eight";
    engine::LogCapture log;
    announced.Take();
    EXPECT_EQ(dino.CheckTrainingFinished(*snappy, start), std::nullopt);
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Found unparsable time string in savegame: half past eight. Need to reset timer."));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No training timer found"));
    EXPECT_EQ(dino.trainingTimerStarted, "");
    EXPECT_EQ(announced.Take(), 0);

    // A timer set to the calendar's last day once raised on every frame (adding the training
    // time went past year 9999) and stalled the campaign.
    dino.trainingTimerStarted = "Fri, 31 Dec 9999 00:00:00 GMT";
    EXPECT_EQ(dino.CheckTrainingFinished(*snappy, start), std::nullopt);
    EXPECT_EQ(dino.trainingTimerStarted, "");
}

TEST_F(ProgressRecordsTest, ShotsUnlockClaimAndLevelUp) {
    ShotsSaveData shots;
    // Claiming a shot that has no record creates nothing, while unlocking it below does.
    shots.ClaimShot(*rock);
    EXPECT_TRUE(shots.shots.empty());
    shots.UnlockShot(*rock);
    EXPECT_EQ(shots.GetShotLevel(*rock), 1);
    shots.FindShotByName("Rock")->collectedCards = 10;
    EXPECT_TRUE(shots.CanUpgrade(*rock, CurrencySaveData{0, 0, 50}));
    shots.LevelUp(*rock);
    EXPECT_EQ(shots.GetShotLevel(*rock), 2);
    EXPECT_FALSE(shots.CanUpgrade(*rock, CurrencySaveData::Max())); // beyond the table: unpayable

    ShotPackConfig pack;
    pack.shot = Named<ShotConfig>("Boulder");
    pack.amount = 3;
    // The pack creates and unlocks the missing shot but leaves the claim open. With true its cards
    // are added to both the collected and the unclaimed count.
    shots.ApplyRewardPack(pack, true);
    const ShotSaveData* boulder = shots.FindShotByName("Boulder");
    ASSERT_NE(boulder, nullptr);
    EXPECT_TRUE(boulder->isUnlocked);
    EXPECT_FALSE(boulder->isClaimed);
    EXPECT_EQ(boulder->collectedCards, 3);
    EXPECT_EQ(boulder->unclaimedCards, 3);
}

TEST_F(ProgressRecordsTest, SpellBoostersNeedARecord) {
    auto heal = Named<HealSpellConfig>("Heal");
    SpellsSaveData spells;
    spells.AddBooster(*heal, 2);
    EXPECT_EQ(spells.GetBoosterCount(*heal), 0);
    spells.UnlockSpell(*heal);
    spells.AddBooster(*heal, 2);
    spells.SpendBooster(*heal);
    spells.SpendBooster(*heal);
    spells.SpendBooster(*heal); // the stock is empty: nothing changes
    EXPECT_EQ(spells.GetBoosterCount(*heal), 0);

    SpellBoosterPackConfig pack;
    pack.spell = Named<HealSpellConfig>("Storm");
    pack.amount = 4;
    spells.ApplyRewardPack(pack);
    const SpellSaveData* storm = spells.FindSpellByName("Storm");
    ASSERT_NE(storm, nullptr);
    EXPECT_TRUE(storm->isUnlocked);
    EXPECT_TRUE(storm->isClaimed);
    EXPECT_EQ(spells.CountAvailableBoosters(), 4);
}

TEST_F(ProgressRecordsTest, BetterResultsRaiseTheStarsAndLeaveExactlyTheNewOnesUnclaimed) {
    WorldMapSaveData map;
    const LevelId level(0, 1);
    map.MarkLevelAsCompleted(level, 2);
    EXPECT_EQ(map.GetLevelSaveDataById(level).acquiredStars, 2);
    EXPECT_EQ(map.GetLevelSaveDataById(level).claimedStars, 0);
    // A weaker win keeps the best result of 2 stars but still counts as a win.
    map.MarkLevelAsCompleted(level, 1);
    EXPECT_EQ(map.GetLevelSaveDataById(level).acquiredStars, 2);
    EXPECT_EQ(map.GetLevelSaveDataById(level).claimedStars, 0);
    EXPECT_EQ(map.GetLevelSaveDataById(level).winCount, 2);
    map.MarkLevelAsCompleted(level, 3);
    EXPECT_EQ(map.GetLevelSaveDataById(level).acquiredStars, 3);
    // The claimed count is raised to the previous best of 2, so exactly the one newly earned star
    // is left to claim.
    EXPECT_EQ(map.GetLevelSaveDataById(level).claimedStars, 2);
    EXPECT_EQ(map.GetLevelSaveDataById(level).winCount, 3);
    map.MarkLevelAsFailed(level);
    EXPECT_EQ(map.GetLevelSaveDataById(level).looseCount, 1);

    announced.Take();
    // The argument is an island index. This claims the stars of the whole island, and repeating it
    // changes nothing and announces nothing.
    map.MarkStarsAsClaimed(0);
    EXPECT_EQ(map.GetAquiredStarsForLevel(level), 3);
    EXPECT_EQ(map.islands[0].GetClaimedStarsForLevel(1), 3);
    map.MarkStarsAsClaimed(0);
    map.MarkStarsAsClaimed(5); // nothing stored there, nothing created
    EXPECT_EQ(announced.Take(), 1);
    EXPECT_EQ(map.islands.size(), 1u);
}

TEST_F(ProgressRecordsTest, LevelsAndIslandsGrowOnDemand) {
    WorldMapSaveData map;
    // Reading an unknown level gives 0 and must not grow the map.
    EXPECT_EQ(map.GetAquiredStarsForLevel(LevelId(3, 3)), 0);
    EXPECT_TRUE(map.islands.empty());
    // Asking for island 2, level 4 fills the gaps before it: islands 0 to 2, and levels 0 to 4 on
    // the last one.
    map.GetOrCreateLevel(LevelId(2, 4));
    EXPECT_EQ(announced.Take(), 3); // one per island, none for levels
    ASSERT_EQ(map.islands.size(), 3u);
    EXPECT_EQ(map.islands[2].levels.size(), 5u);
    EXPECT_TRUE(map.islands[0].levels.empty());

    IslandSaveData island;
    EXPECT_EQ(island.CountUnlockedLevels(), 1);
    island.levels.resize(6);
    island.levels[0].acquiredStars = 1;
    island.levels[3].acquiredStars = 2;
    // The highest level with stars decides: index 3 is the fourth level, so the fifth is open too.
    // Levels 1 and 2 without stars do not hold it back.
    EXPECT_EQ(island.CountUnlockedLevels(), 5);
    EXPECT_EQ(island.CountAcquiredStars(), 3);
}

TEST_F(ProgressRecordsTest, IslandUnlockClaimAndPurchase) {
    WorldMapSaveData map;
    // The refused claim still creates the island's record, which the next line reads.
    map.ClaimIsland(1); // locked: not claimed
    EXPECT_FALSE(map.islands[1].isClaimed);
    announced.Take();
    map.UnlockIsland(1);
    map.UnlockIsland(1);
    EXPECT_EQ(announced.Take(), 1); // only the change announces
    // A purchase is recorded while the island is still unclaimed, so it has to come before the
    // claim.
    map.PurchaseIsland(1);
    EXPECT_TRUE(map.islands[1].wasPurchased);
    map.ClaimIsland(1);
    EXPECT_TRUE(map.islands[1].isClaimed);

    map.UnlockIsland(2);
    map.ClaimIsland(2);
    map.PurchaseIsland(2); // already claimed: not a purchase
    EXPECT_FALSE(map.islands[2].wasPurchased);
}

TEST_F(ProgressRecordsTest, LastAndHighestPlayedLevel) {
    WorldMapSaveData map;
    map.StoreLastPlayedLevel(LevelId(1, 3));
    map.StoreLastPlayedLevel(LevelId(0, 9));
    EXPECT_EQ(map.lastPlayedLevelId, LevelId(0, 9));
    // The island index is compared before the level, so (1, 3) ranks above (0, 9). The last played
    // level is simply overwritten.
    EXPECT_EQ(map.maxPlayedLevelId, LevelId(1, 3));
    EXPECT_EQ(announced.Take(), 2);
}

TEST_F(ProgressRecordsTest, NextIslandToUnlockStopsAtTheLastConfiguredIsland) {
    WorldConfig world;
    for (int i = 0; i < 4; ++i) world.islands.push_back(Named<IslandConfig>("Island " + std::to_string(i)));
    WorldMapSaveData map;
    EXPECT_EQ(map.GetNextIslandToUnlock(world), world.islands[0]);
    // The number of stored islands serves as the index of the next one: 2 stored give island 2,
    // and 7 are held to the last index, 3.
    map.islands.resize(2);
    EXPECT_EQ(map.GetNextIslandToUnlock(world), world.islands[2]);
    map.islands.resize(7);
    EXPECT_EQ(map.GetNextIslandToUnlock(world), world.islands[3]);
}

TEST_F(ProgressRecordsTest, UnlockablesUnlockOnceAndClaimOnce) {
    auto shop = Named<FeatureUnlockConfig>("Shop Feature");
    UnlockablesSaveData unlockables;
    // Claiming something not yet unlocked is refused through the return value, without an
    // exception.
    EXPECT_FALSE(unlockables.Claim(*shop));
    EXPECT_TRUE(unlockables.Unlock(*shop));
    // The second unlock returns false and adds no second entry.
    EXPECT_FALSE(unlockables.Unlock(*shop));
    EXPECT_EQ(unlockables.unlocks.size(), 1u);
    EXPECT_TRUE(unlockables.CanClaim(*shop));
    EXPECT_TRUE(unlockables.Claim(*shop));
    EXPECT_FALSE(unlockables.Claim(*shop));
    EXPECT_TRUE(unlockables.HasClaimed(*shop));
    // One successful unlock and one successful claim; the refused calls do not announce.
    EXPECT_EQ(announced.Take(), 2);
}

TEST_F(ProgressRecordsTest, HeroStatsMapToTheirFields) {
    engine::ScopedTimeZone zone("UTC0");
    HeroSaveData hero;
    hero.LevelUp(Stat::Attack);
    hero.LevelUp(Stat::Magic);
    hero.LevelUp(Stat::Magic);
    // Attack is stored in the melee field and Magic in the ranged one. Each starts at 1, so one
    // and two level-ups give 2 and 3.
    EXPECT_EQ(hero.meleeLevel, 2);
    EXPECT_EQ(hero.rangedLevel, 3);
    EXPECT_EQ(hero.healthLevel, 1);
    EXPECT_EQ(hero.GetLevel(Stat::Health), 1);
    EXPECT_EQ(hero.GetLevel(Stat::SpawnLevel), 0);
    announced.Take();
    // SpawnLevel has no field of its own and reads as 0, yet levelling it still announces a
    // change.
    hero.LevelUp(Stat::SpawnLevel);
    EXPECT_EQ(announced.Take(), 1);
    // Timers are stricter than levels: a stat without a timer field raises an exception instead of
    // being ignored.
    EXPECT_THROW(hero.StartTrainingTimer(Stat::SpawnLevel, DateTime(2026, 1, 1)), std::out_of_range);
    EXPECT_EQ(ErrorOf([&] { hero.ClearTrainingTimer(Stat::SpawnLevel); }), "stat");

    const DateTime start(2026, 3, 10, 8, 0, 0, DateTimeKind::Local);
    hero.StartTrainingTimer(Stat::Magic, start);
    hero.StartTrainingTimer(Stat::Health, start);
    // The result has a fixed order, Health before Magic, although Magic was started first.
    EXPECT_EQ(hero.GetStatsInTraining(), (std::vector<Stat>{Stat::Health, Stat::Magic}));
    EXPECT_EQ(hero.trainingRangeTimerStarted, "Tue, 10 Mar 2026 08:00:00 GMT");
    EXPECT_EQ(hero.GetTrainingTimerStartedTime(Stat::Magic), start);

    hero.trainingHealthTimerStarted = "soon";
    engine::LogCapture log;
    // An unreadable hero timer is treated as absent, without the logging and clearing that a dino
    // timer gets.
    EXPECT_EQ(hero.GetTrainingTimerStartedTime(Stat::Health), std::nullopt);
    EXPECT_EQ(hero.trainingHealthTimerStarted, "soon"); // left in place, not logged
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(ProgressRecordsTest, HeroUpgradesCostCoinsUpToTheMaximumLevel) {
    HeroUnitConfig heroConfig;
    heroConfig.upgrade.costs = Costs({Cost(0, 40), Cost(0, 80)});
    auto attack = std::make_shared<StatConfig>();
    attack->stat = Stat::Attack;
    // Two bonuses allow two upgrades above level 1, so level 3 is the maximum.
    attack->levelBoni = {5, 5};
    heroConfig.upgrade.stats.push_back(attack);

    HeroSaveData hero;
    // Hero steps cost no cards, so 39 coins fall one short and 40 are enough.
    EXPECT_FALSE(hero.CanUpgradeStat(heroConfig, *attack, CurrencySaveData{0, 0, 39}));
    EXPECT_TRUE(hero.CanUpgradeStat(heroConfig, *attack, CurrencySaveData{0, 0, 40}));
    EXPECT_TRUE(hero.CanUpgradeAny(heroConfig, CurrencySaveData{0, 0, 40}));
    hero.meleeLevel = 3;
    EXPECT_TRUE(hero.IsMaxed(*attack));
    // Attack is the only stat configured, so once it is maxed no amount of coins makes an upgrade
    // possible.
    EXPECT_FALSE(hero.CanUpgradeAny(heroConfig, CurrencySaveData::Max()));
}

TEST_F(ProgressRecordsTest, HintCooldownsCountDownToZero) {
    HintsSaveData hints;
    hints.upgradeHintCooldown = 1;
    // The upgrade cooldown goes from 1 to 0, while the booster cooldown already stands at 0 and
    // must not drop to -1.
    hints.DecreaseCooldown();
    EXPECT_EQ(hints.upgradeHintCooldown, 0);
    EXPECT_EQ(hints.boosterHintCooldown, 0);
    EXPECT_TRUE(hints.IsBoosterHintUnlocked());
    EXPECT_EQ(announced.Take(), 1);

    hints.SetUpgradeHintAvailable(true);
    EXPECT_TRUE(hints.IsUpgradeHintUnlocked());
    // Showing a hint puts its cooldown back to the maximum, which locks it again.
    hints.MarkUpgradeHintAsShown();
    hints.MarkBoosterHintAsShown();
    EXPECT_FALSE(hints.IsUpgradeHintUnlocked());
    EXPECT_EQ(hints.upgradeHintCooldown, HintsSaveData::maxHintCooldown);
    EXPECT_EQ(hints.boosterHintCooldown, 5);
}

} // namespace
} // namespace fern
