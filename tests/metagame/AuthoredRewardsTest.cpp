#include <gtest/gtest.h>

#include "common/time/TimeService.h"
#include "config/IslandConfig.h"
#include "config/RewardPackConfig.h"
#include "config/RootConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "metagame/RewardPackRules.h"
#include "metagame/RewardsTestWorld.h"
#include "metagame/UnlockRules.h"

namespace fern {
namespace {

/// Every chest of the authored world must open for a player who plays the islands in order:
/// its random packs may only ask for kinds and rarities that player owns and has seen by then.
/// A chest that cannot be resolved is lost to the player, so this is checked on the real data.
TEST(AuthoredRewardsTest, EveryChestOpensForAPlayerWhoPlaysInOrder) {
    engine::AssetDatabase database;
    database.LoadDirectory(engine::AssetDatabase::DefaultAssetsRoot() / "config", "assets/config");
    auto root = database.Require<RootConfig>("Root");
    ASSERT_TRUE(root->world && root->timeService);
    const WorldConfig& world = *root->world;

    for (int seed = 0; seed < 5; ++seed) {
        engine::Random::InitState(seed);
        PlayerSaveData save;
        save.PrepareSaveData(world, *root->timeService, false);
        MetagameContext context{*root, save, *root->timeService};
        test::RulesHarness harness(context);
        harness.Add<RewardPackRules>();
        harness.Add<UnlockRules>();
        engine::LogCapture log;

        auto unlockAndClaim = [&](const engine::Ref<UnlockableConfig>& unlockable) {
            save.unlockables.Unlock(*unlockable);
            UnlockRules::ApplyUnlock(context, *unlockable);
            UnlockRules::ClaimUnlockable(context, unlockable, AnalyticsCurrencySource::LevelChest, true);
        };
        int chestsOpened = 0;
        for (const auto& island : world.islands) {
            for (const IslandLevelConfig& level : island->levels) {
                for (const StarChestConfig* chest : {&level.chest1, &level.chest2, &level.chest3})
                    RewardPackRules::ApplyRewardPacks(context, chest->GetAggregatedRewardPacks(),
                                                      AnalyticsCurrencySource::StarChest, "star chest", true);
                for (const auto& unlockable : level.unlockables) {
                    if (!unlockable) continue;
                    ASSERT_NO_THROW(unlockAndClaim(unlockable)) << unlockable->name << " seed " << seed;
                }
            }
            ASSERT_TRUE(island->chest) << island->name;
            ASSERT_NO_THROW(unlockAndClaim(island->chest)) << island->chest->name << " seed " << seed;
            chestsOpened = static_cast<int>(harness.openedChests.size());
        }
        EXPECT_GE(chestsOpened, static_cast<int>(world.islands.size()));
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 0) << log.Entries().front().message;
        for (const OpenChestEvent& opened : harness.openedChests)
            for (const auto& pack : opened.chest->contents.rewardPacks) EXPECT_FALSE(pack->IsChosenRandomly());
    }
}

} // namespace
} // namespace fern
