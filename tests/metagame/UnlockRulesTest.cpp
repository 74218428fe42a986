/*
 * Takes unlockables through their two steps, unlocking and claiming, and checks what each step
 * changes in the save. Unlock writes the record and calls UnlockRules::ApplyUnlock directly, while
 * a claim is sent through MetagameEvents to the rules registered with the harness. The claim
 * relies on the record from the first step: without it, or when it is already marked as claimed,
 * an error is logged and nothing is granted. Tests read the results from the shared save, the
 * harness's list of opened chests and the captured log.
 */
#include <gtest/gtest.h>

#include "config/ChestConfig.h"
#include "config/RewardPackConfig.h"
#include "config/UnlockableConfig.h"
#include "engine/core/Log.h"
#include "metagame/RewardPackRules.h"
#include "metagame/RewardsTestWorld.h"
#include "metagame/UnlockRules.h"

namespace fern {
namespace {

using test::Named;

/// An unlockable class this game has no rule for.
class StrangeUnlockConfig : public UnlockableConfig {
public:
    // The returned text shows up word for word in the warnings that the last test expects.
    const char* TypeName() const override { return "StrangeUnlockConfig"; }
};

class UnlockRulesTest : public ::testing::Test {
protected:
    UnlockRulesTest() {
        // Both rule sets are registered so that a claim can be followed down to the coins and
        // boosters in the save, not just to the claimed mark.
        harness.Add<RewardPackRules>();
        harness.Add<UnlockRules>();
    }

    /// What the level flow does on a win: record, then make available.
    void Unlock(const engine::Ref<UnlockableConfig>& unlockable) {
        // This record is what a later claim looks up. ApplyUnlock on its own would leave the claim
        // with nothing to find.
        world.save->unlockables.Unlock(*unlockable);
        UnlockRules::ApplyUnlock(world.context, *unlockable);
    }
    void Claim(const engine::Ref<UnlockableConfig>& unlockable,
               AnalyticsCurrencySource source = AnalyticsCurrencySource::LevelChest) {
        MetagameEvents::ClaimUnlockable(unlockable, source);
    }

    test::RewardsTestWorld world;
    // Members are initialized in declaration order, so world has to stay above the harness, which
    // takes its context.
    test::RulesHarness harness{world.context};
};

TEST_F(UnlockRulesTest, DinosShotsAndSpellsAreUnlockedFirstAndClaimedLater) {
    auto dino = Named<DinoUnlockConfig>("Unlock Rare A");
    dino->dino = world.rareA;
    auto shot = Named<ShotUnlockConfig>("Unlock Fire");
    shot->shot = world.fire;
    auto spell = Named<SpellUnlockConfig>("Unlock Shield");
    spell->spell = world.shield;
    // The elements are converted one by one because a braced list in a range loop needs a single
    // element type.
    for (const engine::Ref<UnlockableConfig>& unlockable : {engine::Ref<UnlockableConfig>(dino),
                                                            engine::Ref<UnlockableConfig>(shot),
                                                            engine::Ref<UnlockableConfig>(spell)})
        Unlock(unlockable);

    // This is a reference to the live save, so the checks after the claims see the new state
    // without fetching it again.
    const auto& save = *world.save;
    EXPECT_TRUE(save.dinos.FindDinoByName("Rare A")->isUnlocked);
    EXPECT_FALSE(save.dinos.FindDinoByName("Rare A")->isClaimed);
    EXPECT_TRUE(save.shots.FindShotByName("Fire")->isUnlocked);
    EXPECT_FALSE(save.shots.FindShotByName("Fire")->isClaimed);
    // The boosters come with the claim, not with the unlock.
    EXPECT_EQ(save.spells.GetBoosterCount(*world.shield), 0);

    Claim(dino);
    Claim(shot);
    Claim(spell);
    EXPECT_TRUE(save.dinos.FindDinoByName("Rare A")->isClaimed);
    EXPECT_TRUE(save.shots.FindShotByName("Fire")->isClaimed);
    EXPECT_TRUE(save.spells.FindSpellByName("Shield")->isClaimed);
    // The claim adds the shield's two boosters, up from the zero checked after the unlock.
    EXPECT_EQ(save.spells.GetBoosterCount(*world.shield), 2);
    EXPECT_TRUE(save.unlockables.HasClaimed(*spell));
}

TEST_F(UnlockRulesTest, AChestOpensOnItsFirstClaimOnly) {
    auto chest = Named<ChestUnlockConfig>("Island Chest 1");
    chest->chestVisual = Named<ChestConfig>("Golden Chest");
    auto coins = Named<CoinPackConfig>("Coins");
    coins->amount = 250;
    chest->contents.rewardPacks = {coins};
    Unlock(chest);
    EXPECT_EQ(world.save->currency.coins, 0) << "a chest is only recorded when unlocked";

    engine::LogCapture log;
    // The two claims use different sources, so the single opened chest can be traced to the first
    // one: it carries IslandChest, while Claim would have sent its default, LevelChest.
    MetagameEvents::ClaimIslandChest(chest);
    Claim(chest);
    ASSERT_EQ(harness.openedChests.size(), 1u);
    EXPECT_EQ(harness.openedChests[0].source, AnalyticsCurrencySource::IslandChest);
    EXPECT_EQ(harness.openedChests[0].analyticsItemName, "Island Chest 1");
    EXPECT_TRUE(harness.openedChests[0].needsClaiming);
    EXPECT_EQ(world.save->currency.coins, 250);
    // These are the same 250 coins seen from two sides, in the balance and as not yet claimed in
    // the chest window, not a second grant.
    EXPECT_EQ(world.save->unclaimedCurrency.coins, 250);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error,
                             "Failed to claim Island Chest 1. It was already claimed previously."));
}

TEST_F(UnlockRulesTest, ClaimingWhatWasNeverUnlockedChangesNothing) {
    auto dino = Named<DinoUnlockConfig>("Unlock Snappy");
    dino->dino = world.snappy;
    engine::LogCapture log;
    Claim(dino);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Failed to claim Unlock Snappy. It wasn't unlocked yet."));
    EXPECT_FALSE(world.save->unlockables.HasUnlocked(*dino));
    // The refused claim must not even create an entry for the dino, so the lookup returns null
    // instead of an unclaimed record.
    EXPECT_EQ(world.save->dinos.FindDinoByName("Snappy"), nullptr);
}

TEST_F(UnlockRulesTest, OnlyKindsWithoutEffectsAreSilentAndUnknownKindsAreLogged) {
    auto feature = Named<FeatureUnlockConfig>("Shop Feature");
    auto offer = Named<SpecialOfferUnlockConfig>("Offer");
    auto strange = std::make_shared<StrangeUnlockConfig>();
    strange->name = "Strange Thing";

    engine::LogCapture log;
    for (const engine::Ref<UnlockableConfig>& unlockable :
         {engine::Ref<UnlockableConfig>(feature), engine::Ref<UnlockableConfig>(offer)}) {
        Unlock(unlockable);
        Claim(unlockable);
        EXPECT_TRUE(world.save->unlockables.HasClaimed(*unlockable));
    }
    // The counts have to be checked before the strange unlockable is used, because the same
    // capture goes on to collect its warnings.
    EXPECT_EQ(log.Count(engine::Log::Level::Warning), 0);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);

    Unlock(strange);
    Claim(strange);
    // An unknown kind still completes both steps in the record. The missing rule costs it just the
    // effects, with one warning for each step.
    EXPECT_TRUE(world.save->unlockables.HasClaimed(*strange));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning,
                             "Unlockable Strange Thing of unknown kind StrangeUnlockConfig: nothing to do on unlock."));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning,
                             "Unlockable Strange Thing of unknown kind StrangeUnlockConfig: nothing to do on claim."));
}

} // namespace
} // namespace fern
