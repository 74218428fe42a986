#include <gtest/gtest.h>

#include <memory>

#include "common/time/TimeService.h"
#include "config/DinoUnitConfig.h"
#include "config/UnlockableConfig.h"
#include "config/IslandConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "save/PlayerSaveData.h"
#include "save/SaveTestSupport.h"

namespace fern {
namespace {

using engine::Log;
using engine::Ref;

template <class Config>
Ref<Config> Named(const std::string& name) {
    auto config = std::make_shared<Config>();
    config->name = name;
    return config;
}

/// A small world: the catalogue comes from the levels' unlocks, as it does in the game.
class PrepareSaveDataTest : public ::testing::Test {
protected:
    // The store is set before the record is enabled. From then on an announced change writes the
    // record into this in-memory store, which lets a test see whether something was saved.
    PrepareSaveDataTest() {
        record.UsePreferenceStore(store);
        record.Enable();
    }

    // The island is named after its index, and its levels start out empty, so level indices passed
    // to UnlockOn must stay below levelCount.
    Ref<IslandConfig> AddIsland(int starsToUnlock, int levelCount) {
        auto island = Named<IslandConfig>("Island " + std::to_string(world.islands.size()));
        island->starsToUnlock = starsToUnlock;
        // The preparation reads the island levels' unlockables, not the level configs.
        island->levels.resize(static_cast<std::size_t>(levelCount));
        world.islands.push_back(island);
        return island;
    }

    // The unlock type decides which field receives the config. The branches are `if constexpr`, so
    // the fields of the other unlock types need not exist on the chosen one; a type outside these
    // three would compile but leave the config unset.
    template <class Unlock, class Config>
    Ref<Unlock> UnlockOn(IslandConfig& island, int level, Ref<Config> config) {
        auto unlock = Named<Unlock>(config->name + " Unlock");
        if constexpr (std::is_same_v<Unlock, DinoUnlockConfig>) unlock->dino = config;
        if constexpr (std::is_same_v<Unlock, ShotUnlockConfig>) unlock->shot = config;
        if constexpr (std::is_same_v<Unlock, SpellUnlockConfig>) unlock->spell = config;
        island.levels[static_cast<std::size_t>(level)].unlockables.push_back(unlock);
        return unlock;
    }

    // Position in the list is the level index, so {3, 1} gives level 0 three stars and level 1
    // one. Missing levels are created, and the stars are written directly, without counting a win.
    void StoreStars(int islandIdx, std::vector<int> starsPerLevel) {
        for (std::size_t j = 0; j < starsPerLevel.size(); ++j)
            record.worldMap.GetOrCreateLevel(LevelId(islandIdx, static_cast<int>(j))).acquiredStars = starsPerLevel[j];
    }

    void Prepare(bool cheatsEnabled = false) {
        // Discards the announcements made while the test set up its state, so the next Take counts
        // those of the preparation.
        announced.Take();
        record.PrepareSaveData(world, timeService, cheatsEnabled);
    }

    // A fixed zone and clock make the date that the preparation writes predictable.
    engine::ScopedTimeZone zone{"UTC0"};
    engine::ScopedClockOverride clock{engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc)};
    test::AnnouncementCounter announced;
    std::shared_ptr<engine::MemoryPreferenceStore> store = std::make_shared<engine::MemoryPreferenceStore>();
    PlayerSaveData record;
    WorldConfig world;
    TimeService timeService;
};

TEST_F(PrepareSaveDataTest, EmptyRecordGetsTheCatalogueTheStartingDinoAndTheFirstIsland) {
    auto first = AddIsland(0, 2);
    // Five stars are needed and none are stored, so this island stays locked.
    auto second = AddIsland(5, 1);
    UnlockOn<DinoUnlockConfig>(*first, 0, Named<DinoUnitConfig>("Snappy"));
    UnlockOn<DinoUnlockConfig>(*first, 1, Named<DinoUnitConfig>("Raptor"));
    UnlockOn<ShotUnlockConfig>(*first, 1, Named<ShotConfig>("Rock"));
    // The spell sits on the locked island and still gets a record: the catalogue covers the whole
    // world, not just the part reached.
    UnlockOn<SpellUnlockConfig>(*second, 0, Named<HealSpellConfig>("Heal"));

    Prepare(true);
    ASSERT_EQ(record.dinos.dinos.size(), 2u);
    EXPECT_EQ(record.dinos.dinos[0].name, "Snappy"); // in order of first appearance in the world
    EXPECT_TRUE(record.dinos.dinos[0].isUnlocked);
    EXPECT_TRUE(record.dinos.dinos[0].isClaimed);
    EXPECT_EQ(record.dinos.dinos[1].name, "Raptor");
    EXPECT_FALSE(record.dinos.dinos[1].isUnlocked);
    ASSERT_EQ(record.shots.shots.size(), 1u);
    EXPECT_FALSE(record.shots.shots[0].isUnlocked);
    ASSERT_EQ(record.spells.spells.size(), 1u);
    EXPECT_EQ(record.spells.spells[0].boosterCount, 0);
    EXPECT_TRUE(record.cheats.skipStarChestAnimations);

    ASSERT_EQ(record.worldMap.islands.size(), 1u); // island 1 stays unstored, so locked
    EXPECT_TRUE(record.worldMap.islands[0].isUnlocked);
    EXPECT_TRUE(record.worldMap.islands[0].isClaimed);

    // Changes made by the preparation alone do not save.
    EXPECT_EQ(announced.Take(), 0);
    EXPECT_FALSE(store->HasKey(record.StorageKey_Encrypted()));
    // The flag that holds back saving must be down again afterwards, or later changes would no
    // longer be stored.
    EXPECT_FALSE(MetagameEventService::ignoreSaveDataUpdates);
    record.currency.GiveCoins(1); // the next announced change saves everything
    EXPECT_TRUE(store->HasKey(record.StorageKey_Encrypted()));

    // The cheat flag follows the argument on each run, so the true set by the first call is taken
    // back here.
    Prepare(false);
    EXPECT_EQ(record.dinos.dinos.size(), 2u); // existing records are kept, not duplicated
    EXPECT_FALSE(record.cheats.skipStarChestAnimations);
}

TEST_F(PrepareSaveDataTest, StoredStarsUnlockEveryIslandTheyReachAndClaimTheOnesBefore) {
    AddIsland(0, 4);
    AddIsland(5, 3);
    AddIsland(10, 3);
    AddIsland(20, 3);
    // The stars add up to 10, which meets the thresholds 0, 5 and 10 but not 20. Meeting a
    // threshold exactly is enough.
    StoreStars(0, {3, 3, 3, 1});

    Prepare();
    // The check asks for at least three because whether a locked fourth island is stored does not
    // matter here.
    ASSERT_GE(record.worldMap.islands.size(), 3u);
    EXPECT_TRUE(record.worldMap.islands[0].isUnlocked);
    EXPECT_TRUE(record.worldMap.islands[1].isUnlocked);
    EXPECT_TRUE(record.worldMap.islands[2].isUnlocked);
    EXPECT_TRUE(record.worldMap.islands[0].isClaimed);
    EXPECT_TRUE(record.worldMap.islands[1].isClaimed);
    // The furthest island reached stays unclaimed, so that claiming it is left to the player. The
    // first island is the exception: on an empty record it is claimed at once.
    EXPECT_FALSE(record.worldMap.islands[2].isClaimed);
    EXPECT_FALSE(record.worldMap.GetIslandSaveData(3).isUnlocked);
}

TEST_F(PrepareSaveDataTest, IslandChestAndFeatureUnlocksOfWonLevelsAreRepaired) {
    auto first = AddIsland(0, 2);
    first->chest = Named<ChestUnlockConfig>("Island Chest");
    auto shop = Named<FeatureUnlockConfig>("Shop Feature");
    auto track = Named<FeatureUnlockConfig>("Reward Track Feature");
    first->levels[0].unlockables.push_back(shop);
    // An empty slot in the unlock list must be skipped without a crash.
    first->levels[0].unlockables.push_back(nullptr);
    UnlockOn<DinoUnlockConfig>(*first, 0, Named<DinoUnitConfig>("Raptor"));
    first->levels[1].unlockables.push_back(track);

    // One star is enough for level 0 to count as won, so its feature is repaired, while level 1
    // has none.
    StoreStars(0, {1, 0});
    Prepare();
    EXPECT_TRUE(record.unlockables.HasClaimed(*shop));
    EXPECT_FALSE(record.unlockables.HasUnlocked(*track)); // its level is not won
    EXPECT_FALSE(record.unlockables.HasUnlocked(*first->chest)); // not all stars yet
    EXPECT_EQ(record.unlockables.unlocks.size(), 1u); // the dino unlock is not repaired here

    // Two levels with three stars each give the 6 of 6 that the chest needs.
    StoreStars(0, {3, 3});
    Prepare();
    EXPECT_TRUE(record.unlockables.HasUnlocked(*first->chest));
    EXPECT_FALSE(record.unlockables.HasClaimed(*first->chest)); // the player claims it on the map
    EXPECT_TRUE(record.unlockables.HasClaimed(*track));
}

TEST_F(PrepareSaveDataTest, UnclaimedCurrencyAndCardsDoNotSurviveARestart) {
    // The values are in the order energy, diamonds, coins, so the unclaimed set below reads as 30
    // coins, 2 diamonds and 1 energy in the log.
    record.currency = CurrencySaveData{4, 9, 120};
    record.unclaimedCurrency = CurrencySaveData{1, 2, 30};
    record.dinos.dinos.emplace_back("Snappy");
    record.dinos.dinos[0].collectedCards = 5;
    record.dinos.dinos[0].unclaimedCards = 3;
    record.shots.shots.emplace_back("Rock");
    record.shots.shots[0].unclaimedCards = 2;

    engine::LogCapture log;
    Prepare();
    EXPECT_TRUE(log.Contains(Log::Level::Error,
                             "Had to autorepair unclaimed currency. It was coins=30, diamonds=2, energy=1."));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Had to autorepair 3 unclaimed cards for dino Snappy"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Had to autorepair 2 unclaimed cards for shot Rock"));
    EXPECT_TRUE(record.unclaimedCurrency.IsEmpty());
    EXPECT_TRUE(record.currency.Equals(CurrencySaveData{4, 9, 120})); // already counted when granted
    EXPECT_EQ(record.dinos.dinos[0].unclaimedCards, 0);
    // The collected count already includes the unclaimed cards, so clearing those takes nothing
    // from the player.
    EXPECT_EQ(record.dinos.dinos[0].collectedCards, 5);
    EXPECT_EQ(record.shots.shots[0].unclaimedCards, 0);

    // A second run finds nothing left to repair, so it must log no error.
    log.Clear();
    Prepare();
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(PrepareSaveDataTest, UnlockedRewardTrackWithoutASeasonGetsToday) {
    record.rewardTrack.isUnlocked = true;
    Prepare();
    // The season begins at midnight of the current day, although the clock stands at noon.
    EXPECT_EQ(record.timer.rewardTrackSeasonStarted, "Tue, 10 Mar 2026 00:00:00 GMT");

    record.timer.rewardTrackSeasonStarted = "";
    // With the track locked, an empty season start stays empty.
    record.rewardTrack.isUnlocked = false;
    Prepare();
    EXPECT_EQ(record.timer.rewardTrackSeasonStarted, "");
}

} // namespace
} // namespace fern
