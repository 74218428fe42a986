/*
 * Plays an island to its last star and then claims its chest by event, checking that the claim is
 * refused before the unlock, pays once, and is refused again afterwards. The wins go through the
 * event service to the enabled controller, which keeps the unlock and claim state in the save. A
 * listener records the coin gains and a log capture the refusals.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "metagame/MetagameControllerFixture.h"

namespace fern::test {
namespace {

class IslandChestClaimTest : public MetagameControllerFixture {
protected:
    // Leaves out star chests and gate bonus, so the wins add no coin gains and the listener's list
    // holds the island chest's alone.
    void Win(LevelId id) {
        LevelCompletedEvent result;
        result.isWon = true;
        result.levelId = id;
        result.level = IslandLevel(id).levelConfig;
        result.oldStars = 0;
        result.newStars = 3;
        MetagameEventService::Instance().Send(result);
    }
};

/// Through the real controller, the way the islands controller claims the chest from the map.
TEST_F(IslandChestClaimTest, TheIslandChestOpensOnceAfterTheIslandsLastStar) {
    Enable();
    Step();
    MetagameListener listener(Save());
    const auto& chest = world.world->islands[0]->chest;

    // Stops one level short, at 6 of the island's 9 stars.
    for (int j = 0; j < kLevelsPerIsland - 1; ++j) Win(LevelId(0, j));
    engine::LogCapture log;
    MetagameEvents::ClaimIslandChest(chest);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Failed to claim Island Chest 1. It wasn't unlocked yet."));
    EXPECT_TRUE(listener.coinGains.empty());

    Win(LevelId(0, kLevelsPerIsland - 1));
    EXPECT_TRUE(Save().unlockables.CanClaim(*chest));
    const int coinsBefore = Save().currency.coins;
    MetagameEvents::ClaimIslandChest(chest);
    ASSERT_EQ(listener.coinGains.size(), 1u);
    EXPECT_EQ(listener.coinGains[0].coins, 100);
    EXPECT_EQ(listener.coinGains[0].analyticsSource, AnalyticsCurrencySource::IslandChest);
    EXPECT_EQ(listener.coinGains[0].analyticsItem, "Island Chest 1");
    EXPECT_TRUE(listener.coinGains[0].needsClaiming);
    EXPECT_EQ(Save().currency.coins, coinsBefore + 100);

    MetagameEvents::ClaimIslandChest(chest);
    EXPECT_EQ(listener.coinGains.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Failed to claim Island Chest 1. It was already claimed previously."));
}

} // namespace
} // namespace fern::test
