/*
 * Checks how reward packs that leave their dino, shot or spell open are turned into concrete ones.
 * The tests give a test world some owned content, build a RandomChoicePool from its save, and hand
 * packs and pool to RewardPackResolver. The pool is the shared state: a pick leaves its list of
 * fresh choices, so the result for one pack depends on the packs resolved before it with the same
 * pool. Ownership is therefore set up before the pool is built, and independent draws get a pool
 * of their own. Where several dinos could be drawn, the test loops over random seeds so that it
 * proves the rule and not one lucky draw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "config/RewardPackConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Random.h"
#include "metagame/RandomChoicePool.h"
#include "metagame/RewardPackResolver.h"
#include "metagame/RewardsTestWorld.h"

namespace fern {
namespace {

using test::Named;
using PackList = std::vector<engine::Ref<RewardPackConfig>>;

// Leaves dino null, which together with chooseDinoRandomly makes the pack an open one. The name is
// part of the error text expected in NothingToDrawRaisesTheKindsError, so the two must change
// together.
engine::Ref<DinoPackConfig> RandomDinoPack(CardRarity rarity, int amount = 1) {
    auto pack = Named<DinoPackConfig>("Random Dino Pack");
    pack->chooseDinoRandomly = true;
    pack->rarity = rarity;
    pack->amount = amount;
    return pack;
}

// The rarity is a request, not a promise: resolving can raise it when the chosen dino has outgrown
// it.
engine::Ref<DinoItemPackConfig> RandomItemPack(DinoItemPackConfig::Rarity rarity) {
    auto pack = Named<DinoItemPackConfig>("Random Item Pack");
    pack->chooseDinoRandomly = true;
    pack->rarity = rarity;
    return pack;
}

std::string DinoOf(const engine::Ref<RewardPackConfig>& pack) {
    auto dino = std::dynamic_pointer_cast<DinoPackConfig>(pack);
    return dino && dino->dino ? dino->dino->name : std::string("<none>");
}

// Only GameError becomes text; another exception passes through and fails the test. An action that
// does not throw yields <no error>, so a missing error is a mismatch too.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const engine::GameError& error) {
        return error.what();
    }
    return "<no error>";
}

class RandomPackResolutionTest : public ::testing::Test {
protected:
    // Builds a new pool on each call, with nothing marked as used. Call it after the Own calls of
    // the test.
    RandomChoicePool Pool() { return RandomChoicePool::CreateChoices(*world.save, *world.world); }
    test::RewardsTestWorld world;
};

TEST_F(RandomPackResolutionTest, RandomDinosOfARarityDoNotRepeatUntilTheRarityIsExhausted) {
    world.Own(world.snappy);
    world.Own(world.rareA);
    world.Own(world.rareB);
    // Unlocked but never shown to the player: must not be drawn.
    world.save->dinos.GetOrCreateDino(*world.uncommon).isUnlocked = true;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        RandomChoicePool pool = Pool();
        // Three packs compete for two rare dinos, so the third can only be served by repeating
        // one.
        PackList packs = {RandomDinoPack(CardRarity::Rare), RandomDinoPack(CardRarity::Rare),
                          RandomDinoPack(CardRarity::Rare)};
        PackList resolved = RewardPackResolver::ResolveRandomlyChosenRewards(packs, pool);
        ASSERT_EQ(resolved.size(), 3u);
        // The set ignores the order of the picks but exposes a repeat: two times Rare A would
        // leave one element and fail the comparison.
        std::set<std::string> firstTwo = {DinoOf(resolved[0]), DinoOf(resolved[1])};
        EXPECT_EQ(firstTwo, (std::set<std::string>{"Rare A", "Rare B"})) << "seed " << seed;
        EXPECT_TRUE(DinoOf(resolved[2]) == "Rare A" || DinoOf(resolved[2]) == "Rare B") << DinoOf(resolved[2]);
        for (const auto& pack : resolved) {
            EXPECT_FALSE(pack->IsChosenRandomly());
            EXPECT_TRUE(pack->IsWorkingCopy());
        }
        // The authored packs are untouched.
        EXPECT_TRUE(packs[0]->IsChosenRandomly());
        EXPECT_EQ(std::dynamic_pointer_cast<DinoPackConfig>(packs[0])->dino, nullptr);
    }
}

TEST_F(RandomPackResolutionTest, NothingToDrawRaisesTheKindsError) {
    world.Own(world.rareA);
    world.Own(world.fire);
    world.Own(world.shield);
    auto randomShot = Named<ShotPackConfig>("Random Shot");
    randomShot->chooseShotRandomly = true;
    randomShot->rarity = CardRarity::Rare;
    auto randomSpell = Named<SpellBoosterPackConfig>("Random Spell");
    randomSpell->chooseSpellRandomly = true;

    struct Case {
        const char* what;
        PackList packs;
        std::string error;
    };
    // Listing the same pack object twice asks for two draws, because resolving leaves the authored
    // pack open. With one shot owned, the first entry takes it and the second raises the error,
    // whereas dinos are reused once they run out.
    const Case cases[] = {
        {"no owned dino of the rarity", {RandomDinoPack(CardRarity::Uncommon)},
         "No dinos available with rarity Uncommon to randomly resolve pack Random Dino Pack"},
        // Shots are not drawn twice, even when that leaves nothing.
        {"second shot of a single owned rare shot", {randomShot, randomShot}, "No shots available."},
        {"second spell of a single owned spell", {randomSpell, randomSpell}, "No spells available."},
    };
    for (const Case& c : cases) {
        // A pool per case, since the draws of one case would otherwise be missing in the next.
        RandomChoicePool pool = Pool();
        EXPECT_EQ(ErrorOf([&] { RewardPackResolver::ResolveRandomlyChosenRewards(c.packs, pool); }), c.error)
            << c.what;
    }

    RandomChoicePool empty;
    EXPECT_EQ(ErrorOf([&] { RewardPackResolver::ResolveRandomlyChosenReward(RandomItemPack({}), empty); }),
              "No dinos available.");
}

// The level is the owned one plus one, lifted to the first level of the requested rarity if that
// is higher, and the rarity then follows the level. Owned 0 with Epic: 0 + 1 = 1 is below 4, so
// the item gets level 4. Owned 5 with Rare: 5 + 1 = 6 lies beyond Rare, so the item becomes Epic.
TEST_F(RandomPackResolutionTest, ItemPacksFitTheNextItemLevelOfTheChosenDino) {
    using Rarity = DinoItemPackConfig::Rarity;
    struct Case {
        int ownedItemLevel;
        Rarity packRarity;
        int expectedLevel;
        Rarity expectedRarity;
    };
    const Case cases[] = {
        {0, Rarity::Rare, 1, Rarity::Rare},
        {1, Rarity::Rare, 2, Rarity::Rare},
        {0, Rarity::Epic, 4, Rarity::Epic},            // at least the rarity's first level
        {5, Rarity::Rare, 6, Rarity::Epic},            // no Rare fits: the next rarity up
        {6, Rarity::Epic, 7, Rarity::Legendary},       // no Epic fits: Legendary
        {6, Rarity::Rare, 7, Rarity::Legendary},       // neither Rare nor Epic fits
        {9, Rarity::Legendary, 10, Rarity::Legendary},
    };
    for (const Case& c : cases) {
        // A separate world per row keeps the item level of one row out of the next.
        test::RewardsTestWorld fresh;
        fresh.Own(fresh.rareA, c.ownedItemLevel);
        RandomChoicePool pool = RandomChoicePool::CreateChoices(*fresh.save, *fresh.world);
        auto resolved = std::dynamic_pointer_cast<DinoItemPackConfig>(
            RewardPackResolver::ResolveRandomlyChosenReward(RandomItemPack(c.packRarity), pool));
        ASSERT_TRUE(resolved);
        EXPECT_EQ(resolved->dino, fresh.rareA);
        EXPECT_FALSE(resolved->chooseDinoRandomly);
        EXPECT_EQ(resolved->level, c.expectedLevel) << "owned " << c.ownedItemLevel;
        EXPECT_EQ(resolved->rarity, c.expectedRarity) << "owned " << c.ownedItemLevel;
        // The pick moves from dinos to usedDinos. This is what prevents early repeats and still
        // leaves something to fall back on.
        EXPECT_TRUE(pool.dinos.empty());
        EXPECT_EQ(pool.usedDinos.size(), 1u);
    }
}

TEST_F(RandomPackResolutionTest, ItemPacksPreferDinosThatCanStillUseTheRarity) {
    world.Own(world.rareA, 3);  // a Rare item would be wasted on it
    world.Own(world.rareB, 1);
    for (int seed = 0; seed < 20; ++seed) {
        // A plain random pick between the two dinos would choose Rare A first for some of these
        // seeds, so the loop reveals a lost preference.
        engine::Random::InitState(seed);
        RandomChoicePool pool = Pool();
        PackList resolved = RewardPackResolver::ResolveRandomlyChosenRewards(
            {RandomItemPack(DinoItemPackConfig::Rarity::Rare), RandomItemPack(DinoItemPackConfig::Rarity::Rare)},
            pool);
        auto first = std::dynamic_pointer_cast<DinoItemPackConfig>(resolved[0]);
        auto second = std::dynamic_pointer_cast<DinoItemPackConfig>(resolved[1]);
        EXPECT_EQ(first->dino, world.rareB);
        EXPECT_EQ(first->level, 2);
        // The first pick left the pool: the second falls back to the other dino.
        EXPECT_EQ(second->dino, world.rareA);
        // Rare A owns level 3, so its next level is 4, which is already Epic.
        EXPECT_EQ(second->level, 4);
        EXPECT_EQ(second->rarity, DinoItemPackConfig::Rarity::Epic);
    }
}

TEST_F(RandomPackResolutionTest, FixedPacksResolveToThemselvesAndRandomOnesAreNotCombinedAgain) {
    world.Own(world.rareA);
    auto fixed = Named<DinoPackConfig>("Snappy Cards");
    // This test does not call Own for Snappy: a pack that names its dino needs no entry in the
    // pool.
    fixed->dino = world.snappy;
    auto coins = Named<CoinPackConfig>("Coins");
    auto skin = Named<PremiumSkinPackConfig>("Skin");
    RandomChoicePool pool = Pool();
    // Combining comes before resolving, while the two random packs still have no dino. Merging
    // after the draw would add them up to one card of 5.
    PackList packs = RewardPackConfig::CombinePacks(
        {coins, fixed, RandomDinoPack(CardRarity::Rare, 2), RandomDinoPack(CardRarity::Rare, 3), skin});
    PackList resolved = RewardPackResolver::ResolveRandomlyChosenRewards(packs, pool);
    ASSERT_EQ(resolved.size(), 5u);
    // Compares pointers: a fixed pack comes back as the same object, not as a working copy.
    EXPECT_EQ(resolved[0], packs[0]);
    EXPECT_EQ(resolved[1], packs[1]);
    // Both random packs land on the only rare dino and stay two cards of 2 and 3.
    EXPECT_EQ(DinoOf(resolved[2]), "Rare A");
    EXPECT_EQ(DinoOf(resolved[3]), "Rare A");
    EXPECT_EQ(resolved[2]->amount, 2);
    EXPECT_EQ(resolved[3]->amount, 3);
    EXPECT_EQ(resolved[4], packs[4]);
    EXPECT_TRUE(RewardPackResolver::ResolveRandomlyChosenRewards({}, pool).empty());
}

} // namespace
} // namespace fern
