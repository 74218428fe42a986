/*
 * Pins down how per-level stat bonuses turn authored configs into the values that apply at a given
 * level. Stats built by MakeStat are first evaluated directly and then through
 * PatchInLevelUpgrades, which writes the results into a copy and leaves the authored object alone.
 * Level 1 is the base value, so a table of three bonuses describes four levels. The last tests
 * cover the link from a copy back to its authored asset, and what the cost table answers for
 * levels it has no row for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/DinoUnitConfig.h"
#include "config/HeroUnitConfig.h"
#include "config/LevelUpgradeCostsConfig.h"
#include "config/ShotConfig.h"
#include "config/StatConfig.h"
#include "engine/core/GameError.h"
#include "save/DinoSaveData.h"
#include "save/HeroSaveData.h"

namespace fern {
namespace {

DinoSaveData DinoRecord(const std::string& name) {
    DinoSaveData record;
    record.name = name;
    return record;
}

using Stat = StatConfig::Stat;

// The entry at index i of boni is the gain from level i + 1 to level i + 2; with {10, 10, 20} the
// last 20 is earned on reaching level 4.
engine::Ref<StatConfig> MakeStat(Stat kind, bool isPercentage, std::vector<int> boni, std::string name = "Stat") {
    auto stat = std::make_shared<StatConfig>();
    stat->name = std::move(name);
    stat->stat = kind;
    stat->isPercentage = isPercentage;
    stat->levelBoni = std::move(boni);
    return stat;
}

// Starts at level 1, so the first element is the plain base value. Asking for one level more than
// the table has entries walks the table to its end.
std::vector<int> UnitValues(const StatConfig& stat, const UnitConfig& unit, int levels) {
    std::vector<int> values;
    for (int level = 1; level <= levels; ++level) values.push_back(stat.GetValue(level, unit));
    return values;
}

std::vector<int> ShotValues(const StatConfig& stat, const ShotConfig& shot, int levels) {
    std::vector<int> values;
    for (int level = 1; level <= levels; ++level) values.push_back(stat.GetValue(level, shot));
    return values;
}

TEST(StatConfigTest, AbsoluteBonusesAddUpPerLevel) {
    auto stat = MakeStat(Stat::Health, false, {10, 10, 20});
    UnitConfig unit;
    unit.health.maxHealth = 100;
    ShotConfig shot;
    shot.attack.damage = 100;
    auto attack = MakeStat(Stat::Attack, false, {10, 10, 20});
    EXPECT_EQ(UnitValues(*stat, unit, 4), (std::vector<int>{100, 110, 120, 140}));
    EXPECT_EQ(ShotValues(*attack, shot, 4), (std::vector<int>{100, 110, 120, 140}));
    EXPECT_EQ(stat->GetMaxLevel(), 4);
    // The bonus is the step to the next level: 140 at level 4 minus 120 at level 3.
    EXPECT_EQ(stat->GetBonus(3, unit), 20);
    EXPECT_EQ(stat->GetMaxValue(unit), 140);
    // Outside the table: below 1 is the base, beyond the maximum the whole table.
    EXPECT_EQ(stat->GetValue(0, unit), 100);
    EXPECT_EQ(stat->GetValue(9, unit), 140);
}

// Units round the gain at each level and add it before the next level is computed, so 10% of 100
// gives 110 and 10% of 110 gives 121.
TEST(StatConfigTest, PercentageOnUnitsCompoundsWithAtLeastOnePerLevel) {
    auto stat = MakeStat(Stat::Attack, true, {10, 10});
    UnitConfig unit;
    unit.attack.damage = 100;
    EXPECT_EQ(UnitValues(*stat, unit, 3), (std::vector<int>{100, 110, 121}));
    unit.attack.damage = 5; // 0.5 rounds to 0 (halves to even) and is raised to 1
    // The second step is 10% of 6, so 0.6, which rounds to 1 without help from the minimum.
    EXPECT_EQ(UnitValues(*stat, unit, 3), (std::vector<int>{5, 6, 7}));
    unit.attack.damage = 0;
    // The minimum step applies to a base of 0 too, so a percentage stat still grows from nothing:
    // 0, 1, 2.
    EXPECT_EQ(UnitValues(*stat, unit, 3), (std::vector<int>{0, 1, 2}));
}

// Shots keep the product unrounded until the end: 5 * 1.1 * 1.1 is 6.05 and gives 6. Rounding at
// each level would continue from 6 to 6.6 and give 7, so the small base tells the two methods
// apart.
TEST(StatConfigTest, PercentageOnShotsRoundsTheProductOnce) {
    auto stat = MakeStat(Stat::Attack, true, {10, 10});
    ShotConfig shot;
    shot.attack.damage = 100;
    EXPECT_EQ(ShotValues(*stat, shot, 3), (std::vector<int>{100, 110, 121}));
    shot.attack.damage = 5; // 5.5 rounds to 6, 6.05 to 6: no minimum step
    EXPECT_EQ(ShotValues(*stat, shot, 3), (std::vector<int>{5, 6, 6}));
    // Levels 2 and 3 both come out as 6, so the step from 2 to 3 is 0. The gain over the base
    // would be 1.
    EXPECT_EQ(stat->GetBonus(2, shot), 0);
}

// Magic is read from a different field depending on the concrete config: ranged damage for a hero,
// heal percent for a healer. A kind the config has no value for reads as 0 instead of failing. The
// inputs differ from each other so that a mixed-up field shows.
TEST(StatConfigTest, BaseValuesByKind) {
    HeroUnitConfig hero;
    hero.attack.damage = 7;
    hero.health.maxHealth = 300;
    hero.heroRangedAttack.damage = 40;
    DinoHealerUnitConfig healer;
    healer.healer.healPercent = 25;
    DinoUnitConfig plainDino;
    ShotConfig shot;
    shot.attack.damage = 12;
    shot.attack.unitSpawnLevel = 3;

    EXPECT_EQ(MakeStat(Stat::Attack, false, {})->GetBaseValue(hero), 7);
    EXPECT_EQ(MakeStat(Stat::Health, false, {})->GetBaseValue(hero), 300);
    EXPECT_EQ(MakeStat(Stat::Magic, false, {})->GetBaseValue(hero), 40);
    EXPECT_EQ(MakeStat(Stat::Magic, false, {})->GetBaseValue(healer), 25);
    EXPECT_EQ(MakeStat(Stat::Magic, false, {})->GetBaseValue(plainDino), 0);
    EXPECT_EQ(MakeStat(Stat::SpawnLevel, false, {})->GetBaseValue(hero), 0);
    EXPECT_EQ(MakeStat(Stat::Attack, false, {})->GetBaseValue(shot), 12);
    EXPECT_EQ(MakeStat(Stat::SpawnLevel, false, {})->GetBaseValue(shot), 3);
    EXPECT_EQ(MakeStat(Stat::Health, false, {})->GetBaseValue(shot), 0);
}

// Reading a missing magic value gives 0, but patching one throws, so a magic stat attached to a
// plain dino surfaces as soon as it is applied.
TEST(StatConfigTest, MagicPatchOnAUnitWithoutMagicValueIsAnError) {
    auto magic = MakeStat(Stat::Magic, false, {5}, "Magic Stat");
    DinoUnitConfig dino;
    dino.name = "Snappy";
    DinoUnitConfig copy;
    EXPECT_THROW(magic->PatchUnitConfig(dino, copy, 2), engine::GameError);
    DinoHealerUnitConfig healer;
    healer.healer.healPercent = 20;
    DinoHealerUnitConfig healerCopy;
    // The base comes from the first argument and the result goes into the second: healerCopy was
    // not given the 20, yet ends at 20 + 5.
    magic->PatchUnitConfig(healer, healerCopy, 2);
    EXPECT_EQ(healerCopy.healer.healPercent, 25);
}

TEST(StatConfigTest, DinoPatchComputesFromTheAuthoredConfigAndItemStatsReplaceLevelStats) {
    auto dino = std::make_shared<DinoUnitConfig>();
    dino->name = "Snappy";
    dino->attack.damage = 10;
    dino->health.maxHealth = 100;
    dino->upgrade.stats = {MakeStat(Stat::Attack, false, {5, 5}), MakeStat(Stat::Health, false, {50})};
    dino->items.itemUpgradeStats = {MakeStat(Stat::Attack, false, {100, 100, 100})};

    // The arguments are the dino level and the item level, where 0 applies no item stats. Attack
    // is 10 + 5 + 5. Health has a single bonus, so level 3 lies past its table and stays at 100 +
    // 50.
    auto level3 = dino->PatchInLevelUpgrades(3, 0);
    EXPECT_EQ(level3->attack.damage, 20);
    EXPECT_EQ(level3->health.maxHealth, 150);
    EXPECT_EQ(dino->attack.damage, 10) << "the asset stays as authored";
    EXPECT_EQ(&level3->Original(), dino.get());

    // Item level 1 patches at level 2 from the authored base 10, replacing the level value.
    auto withItem = dino->PatchInLevelUpgrades(3, 1);
    // The result is 10 + 100, not 120, because the item stat does not build on the 20 from the
    // level stat. Health has no item stat and keeps its level value.
    EXPECT_EQ(withItem->attack.damage, 110);
    EXPECT_EQ(withItem->health.maxHealth, 150);

    // Patching a working copy again starts from the authored values, not the patched ones.
    auto again = level3->PatchInLevelUpgrades(2, 0);
    // 10 + 5 from the authored dino; building on the 20 in level3 would give 25.
    EXPECT_EQ(again->attack.damage, 15);
    EXPECT_EQ(&again->Original(), dino.get());

    DinoSaveData save = DinoRecord("Snappy");
    save.equippedItemLevel = 2;
    // Item level 2 reads the item stat at level 3: 10 + 100 + 100.
    EXPECT_EQ(dino->PatchInLevelUpgrades(save)->attack.damage, 210);
}

// Melee level drives Attack, health level drives Health and ranged level drives Magic. The three
// levels differ, so a stat patched with another one's level gives a wrong number.
TEST(StatConfigTest, HeroPatchUsesTheLevelOfEachStatsKind) {
    auto hero = std::make_shared<HeroUnitConfig>();
    hero->attack.damage = 10;
    hero->health.maxHealth = 200;
    hero->heroRangedAttack.damage = 30;
    hero->upgrade.stats = {MakeStat(Stat::Attack, false, {1, 1, 1}), MakeStat(Stat::Health, false, {10, 10, 10}),
                           MakeStat(Stat::Magic, false, {100, 100, 100})};
    HeroSaveData save;
    save.meleeLevel = 2;
    save.healthLevel = 4;
    save.rangedLevel = 3;
    auto patched = hero->PatchInLevelUpgrades(save);
    // Level 2 adds one bonus (10 + 1), level 4 adds three (200 + 30) and level 3 adds two (30 +
    // 200); the equal 230s are a coincidence.
    EXPECT_EQ(patched->attack.damage, 11);
    EXPECT_EQ(patched->health.maxHealth, 230);
    EXPECT_EQ(patched->heroRangedAttack.damage, 230);
    EXPECT_EQ(hero->heroRangedAttack.damage, 30);
}

TEST(StatConfigTest, ShotPatchAppliesStatsInOrderToTheCopy) {
    auto shot = std::make_shared<ShotConfig>();
    shot->attack.damage = 100;
    shot->attack.unitSpawnLevel = 1;
    // The Magic stat matches no shot value. It has to pass without an exception, unlike on a unit.
    shot->upgrade.stats = {MakeStat(Stat::Attack, true, {10, 10}), MakeStat(Stat::SpawnLevel, false, {1, 1}),
                           MakeStat(Stat::Magic, false, {99, 99})};
    auto patched = shot->PatchInLevelUpgrades(3);
    EXPECT_EQ(patched->attack.damage, 121);
    EXPECT_EQ(patched->attack.unitSpawnLevel, 3);
    EXPECT_EQ(shot->attack.damage, 100);
    EXPECT_EQ(ConfigAssetExtensions::GetOriginal(patched), shot);
}

TEST(WorkingCopyTest, ACopyOfACopyLeadsBackToTheAuthoredAsset) {
    auto authored = std::make_shared<DinoUnitConfig>();
    authored->name = "Snappy";
    authored->attack.unitSpawnsOnAttack = {std::make_shared<UnitConfig>()};
    EXPECT_FALSE(authored->IsWorkingCopy());
    EXPECT_EQ(&authored->Original(), authored.get());
    EXPECT_EQ(ConfigAssetExtensions::GetOriginal(authored), authored);

    auto copy = ConfigAssetExtensions::CreateWorkingCopy(authored);
    // Changing the first copy shows that the second one takes over its current state, while
    // Original still skips past it to the authored asset.
    copy->attack.damage = 99;
    auto copyOfCopy = ConfigAssetExtensions::CreateWorkingCopy(copy);
    EXPECT_NE(copyOfCopy, copy);
    EXPECT_EQ(copyOfCopy->name, "Snappy");
    EXPECT_EQ(copyOfCopy->attack.damage, 99);
    EXPECT_TRUE(copyOfCopy->IsWorkingCopy());
    EXPECT_EQ(&copyOfCopy->Original(), authored.get());
    EXPECT_EQ(ConfigAssetExtensions::GetOriginal(copyOfCopy), authored);
    // References to other assets are shared, nested records copied.
    EXPECT_EQ(copyOfCopy->attack.unitSpawnsOnAttack[0], authored->attack.unitSpawnsOnAttack[0]);
    EXPECT_EQ(authored->attack.damage, 0);
}

TEST(LevelUpgradeCostsConfigTest, OutsideTheTableIsTheUnpayableSentinel) {
    LevelUpgradeCostsConfig costs;
    // The first row is the cost at level 1. Two rows therefore cover levels 1 and 2, and level 3
    // is the maximum with nothing left to buy.
    costs.levels = {{10, 100, 5, {0, 1, 0, 0}}, {20, 200, 10, {0, 2, 0, 0}}};
    const LevelUpgradeCost sentinel{9999, 99999, 99999, {365, 23, 59, 59}};
    EXPECT_EQ(LevelUpgradeCostsConfig::UnpayableCost(), sentinel);
    EXPECT_EQ(costs.GetCurrentCost(0), sentinel);
    EXPECT_EQ(costs.GetCurrentCost(-3), sentinel);
    // The maximum level gets the sentinel as well, so callers receive a cost they can compare
    // instead of an exception.
    EXPECT_EQ(costs.GetCurrentCost(3), sentinel);
    EXPECT_EQ(costs.GetCurrentCost(1).coinCost, 100);
    EXPECT_EQ(costs.GetCurrentCost(2).cardCost, 20);
    EXPECT_FALSE(costs.IsMaxLevel(2));
    EXPECT_TRUE(costs.IsMaxLevel(3));
}

} // namespace
} // namespace fern
