// The pacing of the authored world: a new Neander kind arrives one level at a time, and within an
// island each level asks more of the player than the one before (more gate health to knock down,
// over a field at least as long). The balance table (scripts/balance) shows how the campaign
// fares on it; these checks keep an edit from quietly breaking the curve.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../app/autoplay/AutoplaySupport.h"
#include "app/GameAssets.h"
#include "config/IslandConfig.h"
#include "config/DinoUnitConfig.h"
#include "config/UnitConfig.h"
#include "config/RootConfig.h"
#include "config/SimpleLevelConfig.h"
#include "config/WorldConfig.h"
#include "engine/assets/AssetDatabase.h"

namespace fern {
namespace {

const WorldConfig& AuthoredWorld() {
    GameAssets& assets = testing_autoplay::AuthoredAssets();
    auto roots = assets.database->All<RootConfig>();
    EXPECT_FALSE(roots.empty());
    return *roots.front()->world;
}

TEST(WorldPacingTest, EachLevelBringsAtMostOneNewNeanderKind) {
    std::set<std::string> met;
    for (const auto& island : AuthoredWorld().islands) {
        ASSERT_TRUE(island);
        for (const IslandLevelConfig& entry : island->levels) {
            auto* level = dynamic_cast<const SimpleLevelConfig*>(entry.levelConfig.get());
            ASSERT_NE(level, nullptr);
            std::set<std::string> fresh;
            for (const SimpleGateConfig& gate : level->gates)
                for (const SimpleNeanderSpawnStep& step : gate.spawnList)
                    if (step.neander && !met.count(step.neander->name)) fresh.insert(step.neander->name);
            EXPECT_LE(fresh.size(), 1u) << level->name << " brings " << fresh.size() << " new kinds";
            met.insert(fresh.begin(), fresh.end());
        }
    }
    EXPECT_GE(met.size(), 8u) << "the world shows its Neanders";
}

TEST(WorldPacingTest, WithinAnIslandEveryLevelHasMoreGateHealthOnAFieldAsLong) {
    for (const auto& island : AuthoredWorld().islands) {
        int lastHealth = 0;
        int lastLength = 0;
        for (const IslandLevelConfig& entry : island->levels) {
            auto* level = dynamic_cast<const SimpleLevelConfig*>(entry.levelConfig.get());
            ASSERT_NE(level, nullptr);
            int health = 0;
            int length = 0;
            for (const SimpleGateConfig& gate : level->gates) {
                health += gate.healthOverride > 0 ? gate.healthOverride : (gate.gate ? gate.gate->health.maxHealth : 0);
                length += gate.distance;
            }
            EXPECT_GT(health, lastHealth) << level->name;
            EXPECT_GE(length, lastLength) << level->name;
            lastHealth = health;
            lastLength = length;
        }
    }
}

} // namespace
} // namespace fern
