/*
 * Checks which pickups the drop table kinds hand out, in single draws and in lists. Randomness is
 * seeded before each test, so the frequency checks see the same draws on every run. Pickups are
 * compared by pointer, and their names serve only as keys for counting.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "config/DropTableConfig.h"
#include "config/PickupConfig.h"
#include "engine/core/Random.h"

namespace fern {
namespace {

// Returns a new object on each call, so two pickups are equal only if they are the same instance.
engine::Ref<PickupConfig> Pickup(const std::string& name) {
    auto pickup = std::make_shared<CoinPickupConfig>();
    pickup->name = name;
    return pickup;
}

class DropTableConfigTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(1234); }
    engine::Ref<PickupConfig> a = Pickup("A"), b = Pickup("B"), c = Pickup("C");
};

TEST_F(DropTableConfigTest, WeightedChanceOneAlwaysDropsAndZeroAlmostNever) {
    WeightedDropTableConfig table;
    table.drops = {{1.f, a}};
    table.dropChance = 1.f;
    for (int i = 0; i < 200; ++i) ASSERT_EQ(table.GenerateDrop(nullptr), a);
    table.dropChance = 0.f;
    int drops = 0;
    // Adds 1 for each draw that returned a pickup, so the sum has to stay 0 over 2000 draws.
    for (int i = 0; i < 2000; ++i) drops += table.GenerateDrop(nullptr) != nullptr;
    EXPECT_EQ(drops, 0);
    // An empty list gives null even at dropChance 1, so callers have to expect null from any
    // chance.
    table.drops.clear();
    table.dropChance = 1.f;
    EXPECT_EQ(table.GenerateDrop(nullptr), nullptr);
}

TEST_F(DropTableConfigTest, WeightedPicksTheFirstEntryWhoseRunningSumReachesTheDraw) {
    WeightedDropTableConfig table;
    // The running sums are 1, 1 and 4. A takes a quarter of the range and C three quarters; B adds
    // nothing to the sum A has already reached. dropChance keeps its default, which must drop on
    // every draw here.
    table.drops = {{1.f, a}, {0.f, b}, {3.f, c}};
    std::map<std::string, int> counts;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        auto drop = table.GenerateDrop(nullptr);
        ASSERT_NE(drop, nullptr);
        ++counts[drop->name];
    }
    EXPECT_EQ(counts["B"], 0) << "a zero weight right after another entry is never reached first";
    EXPECT_NEAR(counts["A"] / double(draws), 0.25, 0.03);
    EXPECT_NEAR(counts["C"] / double(draws), 0.75, 0.03);
    // GenerateDrops wraps the single drop.
    EXPECT_EQ(table.GenerateDrops(nullptr).size(), 1u);
}

TEST_F(DropTableConfigTest, MultiDropsEveryEntryCountTimesInListOrder) {
    MultiDropTableConfig table;
    // Expands to a, a, a, c; the count 0 contributes nothing.
    table.drops = {{3, a}, {1, c}, {0, b}};
    EXPECT_EQ(table.GenerateDrops(nullptr), (std::vector<engine::Ref<PickupConfig>>{a, a, a, c}));
    EXPECT_EQ(table.GenerateDrop(nullptr), nullptr);
}

// The table remembers its position between calls, so five draws from two pickups give a, b, a, b,
// a.
TEST_F(DropTableConfigTest, DebugCyclesThroughItsPickups) {
    DebugDropTableConfig table;
    table.pickups = {a, b};
    std::vector<engine::Ref<PickupConfig>> drops;
    for (int i = 0; i < 5; ++i) drops.push_back(table.GenerateDrop(nullptr));
    EXPECT_EQ(drops, (std::vector<engine::Ref<PickupConfig>>{a, b, a, b, a}));
    DebugDropTableConfig empty;
    EXPECT_EQ(empty.GenerateDrop(nullptr), nullptr);
}

TEST_F(DropTableConfigTest, ChoosingKeepsItsFirstChoiceAndCopiesStartFresh) {
    auto onlyA = std::make_shared<MultiDropTableConfig>();
    onlyA->drops = {{2, a}};
    auto weightedB = std::make_shared<WeightedDropTableConfig>();
    weightedB->drops = {{1.f, b}};
    auto weightedC = std::make_shared<WeightedDropTableConfig>();
    weightedC->drops = {{1.f, c}};
    auto table = std::make_shared<ChoosingDropTableConfig>();
    table->dropTables = {weightedB, weightedC};

    std::map<std::string, int> firstChoices;
    for (int run = 0; run < 200; ++run) {
        // Each clone must start without a choice, or all 200 runs would repeat one table. Within a
        // clone the choice then stays fixed.
        auto level = std::static_pointer_cast<ChoosingDropTableConfig>(table->CloneAsset());
        auto first = level->GenerateDrop(nullptr);
        ASSERT_NE(first, nullptr);
        ++firstChoices[first->name];
        for (int i = 0; i < 5; ++i) ASSERT_EQ(level->GenerateDrop(nullptr), first);
    }
    // Two equally likely tables give about 100 each in 200 runs; 60 leaves room for chance.
    EXPECT_GT(firstChoices["B"], 60);
    EXPECT_GT(firstChoices["C"], 60);

    // A single drop of a multi table is nothing; the level driver plays on the chosen table itself.
    ChoosingDropTableConfig multiOnly;
    multiOnly.dropTables = {onlyA};
    EXPECT_EQ(multiOnly.GenerateDrop(nullptr), nullptr);
    EXPECT_EQ(multiOnly.ChooseDropTable(), onlyA);
    EXPECT_EQ(multiOnly.ChooseDropTable()->GenerateDrops(nullptr).size(), 2u);

    // With no tables to choose from, the draw gives null instead of failing.
    ChoosingDropTableConfig none;
    EXPECT_EQ(none.GenerateDrop(nullptr), nullptr);
}

} // namespace
} // namespace fern
