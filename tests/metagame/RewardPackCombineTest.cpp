/*
 * Feeds hand-built lists of reward packs to the static functions of RewardPackConfig and checks
 * how packs merge, in which order the merged kinds come out, and what summary text they give. The
 * targets come from a RewardsTestWorld, but no event is sent and no save data is changed. The
 * results are therefore judged by the returned lists and strings, and by the input packs keeping
 * their amounts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ChestConfig.h"
#include "config/DinoUnitConfig.h"
#include "config/RewardPackConfig.h"
#include "config/ShotConfig.h"
#include "config/SpellConfig.h"
#include "engine/core/GameError.h"
#include "engine/core/Log.h"
#include "metagame/RewardsTestWorld.h"

namespace fern {
namespace {

using test::Named;
using PackList = std::vector<engine::Ref<RewardPackConfig>>;

// Two calls with the same name and amount give two separate objects, which the merge tests need:
// they compare packs by pointer as well as by content.
template <class Pack>
engine::Ref<Pack> PackOf(const std::string& name, int amount) {
    auto pack = Named<Pack>(name);
    pack->amount = amount;
    return pack;
}

/// A pack class the combining rules have no order for.
class MysteryPackConfig : public RewardPackConfig {
public:
    const char* TypeName() const override { return "MysteryPackConfig"; }
    // Copies through the concrete class, so a clone keeps its type and its TypeName. A copy made
    // as the base class would lose both.
    engine::Ref<engine::Asset> CloneAsset() const override { return std::make_shared<MysteryPackConfig>(*this); }
};

class RewardPackCombineTest : public ::testing::Test {
protected:
    engine::Ref<DinoPackConfig> DinoCards(const engine::Ref<DinoUnitConfig>& dino, int amount) {
        auto pack = PackOf<DinoPackConfig>(dino->name + " Cards", amount);
        pack->dino = dino;
        return pack;
    }
    // Sets a rarity but no dino, so the target is still open. Two such packs may end up on
    // different dinos and must not be merged.
    engine::Ref<DinoPackConfig> RandomRare(int amount) {
        auto pack = PackOf<DinoPackConfig>("Random Rare", amount);
        pack->chooseDinoRandomly = true;
        pack->rarity = CardRarity::Rare;
        return pack;
    }
    test::RewardsTestWorld world;
};

TEST_F(RewardPackCombineTest, SameTargetsMergeIntoNewPacksAndRandomOnesStaySeparate) {
    auto coins10 = PackOf<CoinPackConfig>("Coins", 10);
    auto a2 = DinoCards(world.rareA, 2);
    // Seven entries become four: coins 10 + 5 = 15, Rare A cards 2 + 3 = 5, and two random packs
    // on their own. The null entry is dropped without an error.
    PackList packs = {coins10, a2, PackOf<CoinPackConfig>("Coins", 5), DinoCards(world.rareA, 3),
                      RandomRare(1), nullptr, RandomRare(1)};
    PackList combined = RewardPackConfig::CombinePacks(packs);
    ASSERT_EQ(combined.size(), 4u);
    EXPECT_EQ(combined[0]->amount, 15);
    EXPECT_NE(dynamic_cast<CoinPackConfig*>(combined[0].get()), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<DinoPackConfig>(combined[1])->dino, world.rareA);
    EXPECT_EQ(combined[1]->amount, 5);
    EXPECT_TRUE(combined[2]->IsChosenRandomly());
    EXPECT_TRUE(combined[3]->IsChosenRandomly());
    // Checking the sum shows that neither random pack was lost or counted twice.
    EXPECT_EQ(combined[2]->amount + combined[3]->amount, 2);
    // Compares pointers, so handing back an input pack unchanged would fail too. As the input
    // holds a null, the loop also proves that the result holds none.
    for (const auto& pack : combined)
        for (const auto& authored : packs) EXPECT_NE(pack, authored) << "combining makes new packs";
    EXPECT_EQ(coins10->amount, 10);
    EXPECT_EQ(a2->amount, 2);
}

TEST_F(RewardPackCombineTest, PacksAreOrderedByKindAndUnknownKindsGoLast) {
    auto skin = Named<PremiumSkinPackConfig>("Skin");
    skin->skinnedDino = world.rareA;
    auto spell = PackOf<SpellBoosterPackConfig>("Boosters", 2);
    spell->spell = world.shield;
    // Two item packs for the same dino with different levels, 2 and 6. The lower one comes first
    // in the input, which decides the level of the merged pack.
    auto itemLow = PackOf<DinoItemPackConfig>("Helmet", 1);
    itemLow->dino = world.rareB;
    itemLow->level = 2;
    auto itemHigh = PackOf<DinoItemPackConfig>("Big Helmet", 1);
    itemHigh->dino = world.rareB;
    itemHigh->level = 6;
    auto shot = PackOf<ShotPackConfig>("Rock Cards", 3);
    shot->shot = world.rock;
    auto mystery = std::make_shared<MysteryPackConfig>();
    mystery->name = "Mystery";

    // Has to exist before the call below, as the error is logged while the packs are being
    // combined.
    engine::LogCapture log;
    // Nine packs go in, deliberately out of order and with the unknown kind in front. Eight come
    // out, since the two helmets share a dino.
    PackList combined = RewardPackConfig::CombinePacks({mystery, skin, spell, itemLow, shot, DinoCards(world.snappy, 1),
                                                        PackOf<DiamondPackConfig>("Diamonds", 4), itemHigh,
                                                        PackOf<CoinPackConfig>("Coins", 9)});
    std::vector<std::string> kinds;
    for (const auto& pack : combined) kinds.push_back(pack->TypeName());
    EXPECT_EQ(kinds, (std::vector<std::string>{"CoinPackConfig", "DiamondPackConfig", "DinoPackConfig",
                                               "ShotPackConfig", "DinoItemPackConfig", "SpellBoosterPackConfig",
                                               "PremiumSkinPackConfig", "MysteryPackConfig"}));
    // An unknown kind is reported but not thrown away: its pack is still the last entry of the
    // result.
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "unknown reward pack type: MysteryPackConfig"));
    // Two items for one dino merge, keeping the first pack's level.
    auto item = std::dynamic_pointer_cast<DinoItemPackConfig>(combined[4]);
    EXPECT_EQ(item->level, 2);
    EXPECT_EQ(item->amount, 2);
}

TEST_F(RewardPackCombineTest, TheOverviewSummarisesOrRefuses) {
    auto randomItem = PackOf<DinoItemPackConfig>("Random Helmet", 1);
    randomItem->chooseDinoRandomly = true;
    randomItem->rarity = DinoItemPackConfig::Rarity::Epic;
    auto boosters = PackOf<SpellBoosterPackConfig>("Boosters", 2);
    boosters->spell = world.shield;
    // Eight different dinos, so nothing merges and the count stays at 8, one more than the limit
    // of 7 used below.
    PackList eight;
    for (int i = 0; i < 8; ++i)
        eight.push_back(DinoCards(world.Dino("Dino " + std::to_string(i), CardRarity::Common), 1));

    struct Case {
        const char* what;
        PackList packs;
        int maxEntries;
        std::string text;
    };
    // In the mixed case seven packs give six lines, because the coins merge to 5 + 7 = 12.
    // Currencies close the text here, while CombinePacks puts them first. With no packs or too
    // many, the text is an error message rather than an exception.
    const Case cases[] = {
        {"mixed", {RandomRare(2), DinoCards(world.snappy, 4), randomItem, boosters, PackOf<CoinPackConfig>("C", 5),
                   PackOf<CoinPackConfig>("C", 7), PackOf<DiamondPackConfig>("D", 3)},
         7, "2 x Random Rare Dino\n4 x Snappy\n1 x Epic dino item\n2 x Shield Booster\n12 Coins\n3 Diamonds"},
        {"nothing", {}, 3, "ERROR: Missing rewards!"},
        {"too many", eight, 7, "ERROR: Too many different rewards! (8 of max 7)"},
    };
    for (const Case& c : cases) EXPECT_EQ(RewardPackConfig::RenderOverview(c.packs, c.maxEntries), c.text) << c.what;

    LevelChestConfig chest;
    // The chest's text merges in the same way: two single Snappy cards become one line, which
    // stands above the coins although the coins were listed first.
    chest.rewardPacks = {PackOf<CoinPackConfig>("C", 5), DinoCards(world.snappy, 1), DinoCards(world.snappy, 1)};
    EXPECT_EQ(chest.Overview(), "2 x Snappy\n5 Coins");
}

} // namespace
} // namespace fern
