/*
 * Checks how a world of islands and levels is searched: by position, by running number, and for
 * the chests, unlockables, dinos, shots and spells its levels refer to. Most tests start from a
 * fixture with two islands, attach overrides or unlocks to single levels and then query the world.
 * The config caches are filled by the first lookup and not refreshed, so a test has to finish
 * building its world before that call. The remaining tests cover star counts on an island, the id
 * stored in a level and the merging of a chest's reward packs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/DinoUnitConfig.h"
#include "config/IngameInventoryConfig.h"
#include "config/IslandConfig.h"
#include "config/RewardPackConfig.h"
#include "config/ShotConfig.h"
#include "config/SimpleLevelConfig.h"
#include "config/SpellConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/GameError.h"
#include "save/DinoSaveData.h"
#include "save/IslandSaveData.h"
#include "save/SpellSaveData.h"

namespace fern {
namespace {

DinoSaveData DinoRecord(const std::string& name) {
    DinoSaveData record;
    record.name = name;
    return record;
}

SpellSaveData SpellRecord(const std::string& name) {
    SpellSaveData record;
    record.name = name;
    return record;
}

// Lookups go by name while the assertions compare pointers, so two assets may share a name and
// still be told apart.
template <class T>
engine::Ref<T> Named(const std::string& name) {
    auto asset = std::make_shared<T>();
    asset->name = name;
    return asset;
}

// Level names count from 1 ("A-1"), whereas LevelId counts from 0, so LevelId(0, 0) is "A-1".
engine::Ref<IslandConfig> IslandWith(int levelCount, const std::string& prefix) {
    auto island = Named<IslandConfig>(prefix);
    for (int i = 0; i < levelCount; ++i)
        island->levels.emplace_back(Named<SimpleLevelConfig>(prefix + "-" + std::to_string(i + 1)));
    return island;
}

engine::Ref<DinoUnlockConfig> UnlockOf(const engine::Ref<DinoUnitConfig>& dino) {
    auto unlock = Named<DinoUnlockConfig>("Unlock " + dino->name);
    unlock->dino = dino;
    return unlock;
}

// Keeps the cache's own iteration order, since the tests compare that order and not just the
// contents.
std::vector<std::string> Names(const auto& cache) {
    std::vector<std::string> names;
    for (const auto& [name, config] : cache) names.push_back(name);
    return names;
}

// Island A holds level numbers 1 to 3 and island B 4 to 7; the unequal sizes expose a mix-up of
// island and level index. GoogleTest builds a new fixture object per test, so each one begins with
// unfilled caches.
class WorldConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.islands = {IslandWith(3, "A"), IslandWith(4, "B")};
    }
    // The const reference protects the slot but not the level config it points to, so tests can
    // set inventoryOverride through it. Swapping the config, or changing chests and unlockables,
    // needs MutableLevel. Neither accessor checks its indices.
    const IslandLevelConfig& Level(int island, int level) { return world.islands[island]->levels[level]; }
    IslandLevelConfig& MutableLevel(int island, int level) { return world.islands[island]->levels[level]; }

    WorldConfig world;
};

TEST_F(WorldConfigTest, NumbersLevelsAcrossTheWorld) {
    EXPECT_EQ(world.FindLevelNumberForLevel(Level(0, 0).levelConfig.get()), 1);
    EXPECT_EQ(world.FindLevelNumberForLevel(Level(1, 0).levelConfig.get()), 4);
    // Three levels on island A, plus index 3 on island B, plus 1 because numbers start at 1.
    EXPECT_EQ(world.FindLevelNumberForLevel(Level(1, 3).levelConfig.get()), 7);
    EXPECT_EQ(world.FindLevelByNumber(4), Level(1, 0).levelConfig);
    // Numbers just past either end, 8 and 0, give null. A level that is not in the world gives -1,
    // nullopt or null, depending on what the search returns.
    EXPECT_EQ(world.FindLevelByNumber(8), nullptr);
    EXPECT_EQ(world.FindLevelByNumber(0), nullptr);
    auto stranger = Named<SimpleLevelConfig>("Stranger");
    EXPECT_EQ(world.FindLevelNumberForLevel(stranger.get()), -1);
    EXPECT_EQ(world.FindLevelIdForLevel(stranger.get()), std::nullopt);
    EXPECT_EQ(world.FindIslandForLevel(stranger.get()), nullptr);
}

TEST_F(WorldConfigTest, FindsIdsIslandsAndLevelsByPosition) {
    EXPECT_EQ(world.FindLevelIdForLevel(Level(1, 2).levelConfig.get()), LevelId(1, 2));
    EXPECT_EQ(world.FindIslandForLevel(Level(1, 2).levelConfig.get()), world.islands[1]);
    EXPECT_EQ(world.FindIslandIdxForIsland(world.islands[1].get()), 1);
    EXPECT_EQ(world.FindIslandIdxForIsland(Named<IslandConfig>("Other").get()), std::nullopt);
    EXPECT_EQ(world.GetIslandByLevelId(LevelId(1, 0)), world.islands[1]);
    EXPECT_EQ(world.GetLevelById(LevelId(0, 2)).levelConfig, Level(0, 2).levelConfig);

    // A level config used twice is found at its first position.
    MutableLevel(1, 3).levelConfig = Level(0, 1).levelConfig;
    EXPECT_EQ(world.FindLevelIdForLevel(Level(0, 1).levelConfig.get()), LevelId(0, 1));
    EXPECT_EQ(world.FindLevelNumberForLevel(Level(0, 1).levelConfig.get()), 2);

    // Ids outside the world are the caller's error.
    EXPECT_THROW(world.GetIslandByLevelId(LevelId(2, 0)), std::out_of_range);
    // Island A has level indices 0 to 2. Index 3 must not run on into island B, even though the
    // world has more levels there.
    EXPECT_THROW(world.GetLevelById(LevelId(0, 3)), std::out_of_range);
    EXPECT_THROW(world.GetLevelById(LevelId(-1, 0)), std::out_of_range);
}

TEST_F(WorldConfigTest, StarChestsByNumber) {
    auto coins = Named<CoinPackConfig>("Coins");
    MutableLevel(0, 1).chest2.rewardPacks = {coins};
    EXPECT_EQ(world.GetStarChest(LevelId(0, 1), 2).rewardPacks[0], coins);
    EXPECT_TRUE(world.GetStarChest(LevelId(0, 1), 1).rewardPacks.empty());
    // Chest numbers run from 1 to 3; 0 and 4 are the nearest values outside.
    for (int bad : {0, 4, -1}) {
        // The try block is there to compare the message, which EXPECT_THROW would not do.
        // ADD_FAILURE catches the case where nothing is thrown.
        try {
            world.GetStarChest(LevelId(0, 1), bad);
            ADD_FAILURE() << bad;
        } catch (const engine::GameError& e) {
            EXPECT_STREQ(e.what(), "invalid chest nr");
        }
    }
}

TEST_F(WorldConfigTest, CachesCollectOverridesAndUnlocksInOrderOfFirstAppearance) {
    auto snappy = Named<DinoUnitConfig>("Snappy");
    auto spitty = Named<DinoUnitConfig>("Spitty");
    auto tanky = Named<DinoUnitConfig>("Tanky");
    auto rock = Named<ShotConfig>("Rock");
    auto shield = Named<ShieldSpellConfig>("Shield");
    auto shieldTwin = Named<ShieldSpellConfig>("Shield"); // a second object under a known name

    // DeployedDinos only reads the cache and does not fill it. Calling it before a Find call
    // therefore yields nothing, however much the world contains.
    EXPECT_TRUE(world.DeployedDinos().empty()) << "empty before the first lookup";

    auto inventory = Named<IngameInventoryConfig>("Inventory");
    inventory->dinos = {spitty, snappy}; // only offered, never unlocked
    inventory->shots = {rock};
    inventory->spells = {{3, shield}};
    Level(0, 2).levelConfig->inventoryOverride = inventory;
    // This unlock sits on the very first level, so Tanky comes ahead of the dinos offered by the
    // override two levels later.
    MutableLevel(0, 0).unlockables = {UnlockOf(tanky)};
    auto spellUnlock = Named<SpellUnlockConfig>("Unlock Shield");
    spellUnlock->spell = shieldTwin;
    // Snappy already appeared in the override on island A. This second appearance must neither add
    // an entry nor move the existing one.
    MutableLevel(1, 1).unlockables = {spellUnlock, UnlockOf(snappy)};

    EXPECT_EQ(Names(world.FindAllDinoConfigs()), (std::vector<std::string>{"Tanky", "Spitty", "Snappy"}));
    EXPECT_EQ(world.FindDinoConfigByName("Spitty"), spitty);
    EXPECT_EQ(world.FindDinoConfigByName("Nobody"), nullptr);
    EXPECT_EQ(world.FindShotConfigByName("Rock"), rock);
    // The override on island A is reached before the unlock on island B, so shield wins over
    // shieldTwin.
    EXPECT_EQ(world.FindSpellConfigByName("Shield"), shield) << "spells keep the first object of a name";
    EXPECT_EQ(world.DeployedDinos(), (std::vector<engine::Ref<DinoUnitConfig>>{tanky, spitty, snappy}));
    EXPECT_EQ(world.DeployedShots().size(), 1u);

    // Filled once: later changes to the world do not show.
    MutableLevel(1, 2).unlockables = {UnlockOf(Named<DinoUnitConfig>("Late"))};
    EXPECT_EQ(world.FindDinoConfigByName("Late"), nullptr);
}

// Dinos treat a repeated name differently from spells: the later object replaces the earlier one,
// but the entry keeps its place. Snappy stays ahead of Tanky while now pointing to second.
TEST_F(WorldConfigTest, DinoCacheReplacesAnEntryInPlace) {
    auto first = Named<DinoUnitConfig>("Snappy");
    auto second = Named<DinoUnitConfig>("Snappy");
    MutableLevel(0, 0).unlockables = {UnlockOf(first), UnlockOf(Named<DinoUnitConfig>("Tanky")), UnlockOf(second)};
    EXPECT_EQ(Names(world.FindAllDinoConfigs()), (std::vector<std::string>{"Snappy", "Tanky"}));
    EXPECT_EQ(world.FindDinoConfigByName("Snappy"), second);
}

TEST_F(WorldConfigTest, ModelsSkipRecordsWithoutConfigAndAreProducedEachWalk) {
    auto snappy = Named<DinoUnitConfig>("Snappy");
    auto tanky = Named<DinoUnitConfig>("Tanky");
    MutableLevel(0, 0).unlockables = {UnlockOf(snappy), UnlockOf(tanky)};
    // "Retired" has no config in this world, as happens when a saved dino no longer exists in the
    // game data. Such a record must be skipped, not produce a model with a null config.
    std::vector<DinoSaveData> records{DinoRecord("Tanky"), DinoRecord("Retired"), DinoRecord("Snappy")};

    auto model = world.FindDinoModelBySaveData(records[0]);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->config, tanky);
    // The model points at the caller's record and does not copy it, so the record list has to
    // outlive the model.
    EXPECT_EQ(model->saveData, &records[0]);
    EXPECT_FALSE(world.FindDinoModelBySaveData(records[1]));

    auto models = world.FindDinoModelsBySaveDatas(records);
    std::vector<std::string> seen;
    for (const auto& m : models) seen.push_back(m.config->name);
    EXPECT_EQ(seen, (std::vector<std::string>{"Tanky", "Snappy"}));

    // The sequence refers to records and looks again on each walk, which is why Tanky disappears
    // from it. The erase also invalidates model->saveData, which pointed to the first element, so
    // model must not be read from here on.
    records.erase(records.begin());
    seen.clear();
    for (const auto& m : models) seen.push_back(m.saveData->name);
    EXPECT_EQ(seen, (std::vector<std::string>{"Snappy"})) << "the sequence walks the list as it is now";

    std::vector<SpellSaveData> spells{SpellRecord("Unknown")};
    int count = 0;
    for ([[maybe_unused]] const auto& m : world.FindSpellModelsBySaveDatas(spells)) ++count;
    EXPECT_EQ(count, 0);
}

TEST_F(WorldConfigTest, UnlockablesInWorldOrderAndTheDinoUnlockLevel) {
    auto snappy = Named<DinoUnitConfig>("Snappy");
    auto tanky = Named<DinoUnitConfig>("Tanky");
    auto feature = Named<FeatureUnlockConfig>("Shop Feature");
    auto tankyUnlock = UnlockOf(tanky);
    MutableLevel(0, 1).unlockables = {feature, tankyUnlock};
    MutableLevel(1, 0).unlockables = {tankyUnlock};
    auto inventory = Named<IngameInventoryConfig>("Inventory");
    inventory->dinos = {snappy};
    // Snappy has no unlock at all; being offered in this level's inventory is enough to count as
    // its unlock level.
    Level(1, 3).levelConfig->inventoryOverride = inventory;
    world.islands[0]->chest = Named<ChestUnlockConfig>("Island Chest");

    auto all = world.FindAllUnlockables();
    // The three are feature, tankyUnlock and tankyUnlock again from island B.
    ASSERT_EQ(all.size(), 3u) << "duplicates kept, island chests left out";
    EXPECT_EQ(all[0], feature);
    EXPECT_EQ(all[2], tankyUnlock);

    // Tanky is unlocked on both islands, and the earlier position is the one reported.
    EXPECT_EQ(world.FindDinoUnlockLevel(*tanky), LevelId(0, 1));
    EXPECT_EQ(world.FindDinoUnlockLevel(*snappy), LevelId(1, 3));
    EXPECT_EQ(world.FindDinoUnlockLevel(*Named<DinoUnitConfig>("Nobody")), std::nullopt);
}

TEST(IslandConfigTest, StarsToUnlockAndAvailableStars) {
    auto islandRef = Named<IslandConfig>("Island");
    IslandConfig& island = *islandRef;
    EXPECT_EQ(island.StarsToUnlock(), 20);
    // Without a remote value the island asks for 20 stars. The remote value counts by being
    // present, not by being non-zero, so 0 makes the island free.
    island.remoteStarsToUnlock = 0;
    EXPECT_EQ(island.StarsToUnlock(), 0) << "a present remote value wins even when it is 0";

    IslandSaveData save;
    EXPECT_EQ(island.CountAvailableStars(), 0);
    EXPECT_TRUE(island.HasAquiredAllAvailableStars(save)) << "no levels: every star is there";

    island.levels.resize(2);
    // Two levels with three stars each. Only the slots are counted, so it does not matter that no
    // level config has been set in them.
    EXPECT_EQ(island.CountAvailableStars(), 6);
    // 3 + 2 stars are one short of the six available; raising the second level to 3 completes
    // them.
    save.levels = {{3, 3, 0, 1}, {2, 2, 0, 1}};
    EXPECT_FALSE(island.HasAquiredAllAvailableStars(save));
    save.levels[1].acquiredStars = 3;
    EXPECT_TRUE(island.HasAquiredAllAvailableStars(save));
}

TEST(LevelConfigTest, StoredLevelIdAndItsName) {
    SimpleLevelConfig level;
    EXPECT_EQ(level.GetLevelId(), std::nullopt);
    EXPECT_EQ(level.LevelIdName(), "none");
    level.SetLevelId(LevelId(0, 4));
    EXPECT_EQ(level.GetLevelId(), LevelId(0, 4));
    // The id counts from 0 and the displayed name from 1, for the island as well as the level.
    EXPECT_EQ(level.LevelIdName(), "1-5");
    level.SetLevelId(std::nullopt);
    EXPECT_EQ(level.GetLevelId(), std::nullopt);
    EXPECT_EQ(level.LevelIdName(), "none");
}

TEST(StarChestConfigTest, AggregatesPacksIntoNewSortedCopies) {
    auto coins10 = Named<CoinPackConfig>("10 Coins");
    coins10->amount = 10;
    auto coins5 = Named<CoinPackConfig>("5 Coins");
    coins5->amount = 5;
    auto dinoA = Named<DinoUnitConfig>("A");
    auto a2 = Named<DinoPackConfig>("A x2");
    a2->dino = dinoA;
    a2->amount = 2;
    auto a3 = Named<DinoPackConfig>("A x3");
    a3->dino = dinoA;
    a3->amount = 3;
    auto random1 = Named<DinoPackConfig>("Random Rare");
    random1->chooseDinoRandomly = true;
    random1->rarity = CardRarity::Rare;
    // A working copy has the same rarity and settings as random1. The two must still stay
    // separate, because each random pack draws its own dino.
    auto random2 = ConfigAssetExtensions::CreateWorkingCopy(random1);

    StarChestConfig chest;
    // The null entry has to be skipped without a crash or an empty pack in the result.
    chest.rewardPacks = {a2, coins10, nullptr, coins5, a3, random1, random2};
    auto packs = chest.GetAggregatedRewardPacks();
    // Seven entries shrink to four: coins 10 + 5, dino A 2 + 3, and the two random packs, which
    // are not merged.
    ASSERT_EQ(packs.size(), 4u);
    EXPECT_EQ(packs[0]->amount, 15);
    EXPECT_NE(packs[0], coins10) << "combined packs are new objects";
    EXPECT_EQ(coins10->amount, 10);
    EXPECT_EQ(packs[1]->amount, 5);
    // The cast is unchecked and relies on the sort order, with coins first, then the named dino,
    // then the random packs.
    EXPECT_EQ(std::static_pointer_cast<DinoPackConfig>(packs[1])->dino, dinoA);
    EXPECT_TRUE(packs[2]->IsChosenRandomly());
    EXPECT_TRUE(packs[3]->IsChosenRandomly());
    // The limit of three applies to the packs left after merging, so several packs of one kind
    // count once.
    EXPECT_EQ(chest.Overview(), "ERROR: Too many different rewards! (4 of max 3)");

    StarChestConfig small;
    small.rewardPacks = {coins5, a2};
    // The dino is listed first although the coins were added first, so the text does not follow
    // the order of rewardPacks.
    EXPECT_EQ(small.Overview(), "2 x A\n5 Coins");
    EXPECT_EQ(StarChestConfig{}.Overview(), "ERROR: Missing rewards!");
}

} // namespace
} // namespace fern
