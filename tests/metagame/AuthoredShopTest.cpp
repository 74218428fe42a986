// The shipped shop catalogue and reward track: loaded from assets/config as the game loads them.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "config/RewardTrackConfig.h"
#include "config/RootConfig.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "config/StarterPackConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "metagame/RewardPackRules.h"
#include "metagame/RewardsTestWorld.h"

namespace fern {
namespace {

// GoogleTest builds a new fixture for each test, so the whole config directory is loaded again
// every time and a test that altered a config object could not affect the next one.
class AuthoredShopTest : public ::testing::Test {
public:
    AuthoredShopTest() {
        database.LoadDirectory(engine::AssetDatabase::DefaultAssetsRoot() / "config", "assets/config");
        root = database.Require<RootConfig>("Root");
    }
    engine::AssetDatabase database;
    engine::Ref<RootConfig> root;
};

TEST_F(AuthoredShopTest, LoadsWithoutProblemsAndReachesTheRoot) {
    // Problems in other config files are passed over here. A file counts when its path contains
    // one of the three fragments, which are written with forward slashes.
    for (const auto& problem : database.Problems()) {
        const bool isOurs = problem.file.find("metagame/shop") != std::string::npos ||
                            problem.file.find("metagame/rewardtrack") != std::string::npos ||
                            problem.file.find("Root.json") != std::string::npos;
        EXPECT_FALSE(isOurs) << problem.ToString();
    }
    // These are fatal checks because the next line dereferences the shop and the track, and a
    // missing one would crash the test instead of failing it.
    ASSERT_TRUE(root->shop && root->rewardTrack && root->starterPack && root->legendaryPack);
    EXPECT_TRUE(root->shop->featureUnlock && root->rewardTrack->featureUnlock);
}

TEST_F(AuthoredShopTest, TheCatalogueSellsEveryKindAndHasOffersForEveryWeekday) {
    std::set<std::string> kinds;
    // A plain pointer is enough because the root keeps the groups alive. Should several groups
    // carry the flag, the last one is kept.
    const ShopGroupConfig* daily = nullptr;
    bool hasSeasonPassGroup = false;
    for (const auto& group : root->shop->groups) {
        for (const auto& item : group->items) kinds.insert(item->TypeName());
        if (group->isDailyOfferWeekGroup) daily = group.get();
        // The season pass item sits in a field of its own, apart from the group's items, so its
        // type name has to be added separately.
        if (group->isSeasonPassGroup && group->seasonPassItem) {
            hasSeasonPassGroup = true;
            kinds.insert(group->seasonPassItem->TypeName());
        }
    }
    // The set holds a name at most once, so a count of 1 means at least one such item is on sale.
    // A kind missing from this list does not fail the test.
    for (const char* kind : {"CoinsShopItemConfig", "DiamondsShopItemConfig", "EnergyShopItemConfig",
                             "RewardPackShopItemConfig", "ChestShopItemConfig", "PremiumSkinShopItemConfig",
                             "SeasonPassShopItemConfig", "SpecialOfferBundleShopItemConfig",
                             "IslandUnlockShopItemConfig", "FasterShotsShopItemConfig"})
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    EXPECT_TRUE(hasSeasonPassGroup);

    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->weekGroup.size(), 7u);
    for (const auto& day : daily->weekGroup) {
        // A day with one free and one paid item passes with free = 1 and a size of 2, while a day
        // with just a free item fails the size check.
        int free = 0;
        for (const auto& item : day->items) free += item->currency == ShopCurrency::Free ? 1 : 0;
        EXPECT_GE(free, 1) << day->name;
        EXPECT_GE(day->items.size(), 2u) << day->name;
    }
    // Covers every bundle in the database, including one that no shop group refers to. The stored
    // cost has to agree with the computed one.
    for (const auto& bundle : database.All<SpecialOfferBundleShopItemConfig>())
        EXPECT_EQ(bundle->cost, bundle->DiscountedCost()) << bundle->name;
}

TEST_F(AuthoredShopTest, TheTrackHasSeveralSeasonsAndThePacksTheirChests) {
    ASSERT_GE(root->rewardTrack->seasons.size(), 2u);
    for (const auto& season : root->rewardTrack->seasons) EXPECT_FALSE(season->segments.empty()) << season->name;
    for (const auto& pack : {root->starterPack, root->legendaryPack}) {
        // A dynamic_cast of a null pointer gives null, so a missing item fails here just as an
        // item of another type does.
        EXPECT_TRUE(dynamic_cast<ChestShopItemConfig*>(pack->starterPackShopItem.get())) << pack->name;
        EXPECT_TRUE(pack->extraChestShopItem) << pack->name;
    }
}

/// Chests are resolved after payment, so every chest the shop or the track hands out must open
/// for a player who has just started.
TEST_F(AuthoredShopTest, EveryShopAndTrackChestOpensForANewPlayer) {
    // The chests come from the database and not from the shop groups, so an item that is not
    // placed in a group is checked too.
    std::vector<engine::Ref<ChestUnlockConfig>> chests;
    for (const auto& item : database.All<ChestShopItemConfig>()) chests.push_back(item->chest);
    for (const auto& pack : {root->starterPack, root->legendaryPack}) chests.push_back(pack->extraChestShopItem);
    for (const auto& item : database.All<RewardTrackChestItemConfig>()) chests.push_back(item->chest);
    // Without this the loops below would pass with nothing checked.
    ASSERT_FALSE(chests.empty());
    for (int seed = 0; seed < 3; ++seed) {
        // Fixed seeds make a failing draw repeatable, and several of them exercise different
        // random picks.
        engine::Random::InitState(seed);
        PlayerSaveData save;
        save.PrepareSaveData(*root->world, *root->timeService, false);
        MetagameContext context{*root, save, *root->timeService};
        test::RulesHarness harness(context);
        harness.Add<RewardPackRules>();
        // Created after the save is prepared, so the error count covers the chest resolving alone,
        // separately for each seed.
        engine::LogCapture log;
        for (const auto& chest : chests) {
            // Fatal because the call below reads the chest's name. A throw, in contrast, is
            // reported with that name and the loop goes on to the next chest.
            ASSERT_TRUE(chest);
            EXPECT_NO_THROW(RewardPackRules::ResolveChest(context, chest, AnalyticsCurrencySource::Shop, chest->name, true))
                << chest->name;
        }
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
    }
}

} // namespace
} // namespace fern
