/*
 * Areas are placed in a fresh scene and asked for random start positions or for whole units, whose
 * place, scale and configs are then checked. A unit spawned here is only positioned and
 * configured; it does not join the game. Random results are tested against bands and slices, exact
 * rules such as the extra distance of flyers against single values. Objects switched off between
 * two spawns are expected to come back from the pool.
 */
#include <gtest/gtest.h>

#include "battle/SpawnArea.h"
#include "battle/UnitController.h"
#include "config/UnitConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace fern {
namespace {

class SpawnAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random positions the same on every run.
        engine::Random::InitState(3);
        scene = &engine.Scenes().CreateScene("Spawn Test");
    }

    template <class Area = BaseSpawnArea>
    Area& MakeArea(engine::Vector3 center, engine::Vector2 size) {
        engine::GameObject& object = scene->CreateGameObject("Area");
        object.transform().SetPosition(center);
        Area& area = object.AddComponent<Area>();
        // The size is set after the component is added, so an area has to read it when it spawns
        // and not when it is created.
        area.areaSize = size;
        return area;
    }

    static engine::Ref<UnitConfig> Unit(Faction faction, MovementConfig::Lane lane = MovementConfig::Lane::Medium,
                                        bool isFlying = false) {
        auto config = std::make_shared<NeanderUnitConfig>();
        config->name = "Walker";
        config->faction = faction;
        config->movement.lane = lane;
        config->movement.isFlying = isFlying;
        return config;
    }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

TEST_F(SpawnAreaTest, FiveScatteredSpawnsFillTheSlicesFromAlternatingSides) {
    BaseSpawnArea& area = MakeArea({250.f, 0.f, 0.f}, {500.f, 40.f});
    // The 500 wide range is cut into five slices of 100. Every second slice is filled first (0,
    // 200, 400), then the gaps (100, 300).
    float sliceLeft[] = {0.f, 200.f, 400.f, 100.f, 300.f};
    // The second round expects the same order again: after five spawns the sequence starts over.
    for (int round = 0; round < 2; ++round) {
        for (float left : sliceLeft) {
            engine::Vector2 p = area.ChooseRandomStartPosition({250.f, 0.f}, {500.f, 40.f});
            EXPECT_GE(p.x, left);
            EXPECT_LE(p.x, left + 100.f);
            EXPECT_GE(p.y, -20.f);
            EXPECT_LE(p.y, 20.f);
        }
    }
}

TEST_F(SpawnAreaTest, LaneBandsLieInsideAboveAndBelowTheArea) {
    // An area whose bottom is at y = 0 (centre 50, height 100).
    BaseSpawnArea& area = MakeArea({0.f, 50.f, 0.f}, {300.f, 100.f});
    // The area reaches from y = 0 to 100. Medium uses exactly that, High starts 12.5 above the
    // top, and Low ends 12 below the bottom, so the three bands never overlap.
    struct Case {
        MovementConfig::Lane lane;
        float low, high;
    } cases[] = {{MovementConfig::Lane::Medium, 0.f, 100.f},
                 {MovementConfig::Lane::High, 112.5f, 137.5f},
                 {MovementConfig::Lane::Low, -32.f, -12.f}};
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i) {
            UnitController* unit = area.SpawnInRange(Unit(Faction::Dinos, c.lane), nullptr, 0.f, 300.f);
            ASSERT_NE(unit, nullptr);
            float y = unit->transform().position().y;
            EXPECT_GE(y, c.low) << static_cast<int>(c.lane);
            EXPECT_LE(y, c.high) << static_cast<int>(c.lane);
            EXPECT_FALSE(unit->IsAlive()) << "spawning does not join the game";
        }
        // A y of 1000 lies above all three bands, so each lane must pull it down to its own upper
        // edge while x stays as given.
        engine::Vector2 clamped = area.ClampPointToLane(c.lane, {7.f, 1000.f});
        EXPECT_EQ(clamped.x, 7.f);
        EXPECT_FLOAT_EQ(clamped.y, c.high);
    }
}

TEST_F(SpawnAreaTest, FlyingNeandersEnterFourHundredFurtherOut) {
    BaseSpawnArea& area = MakeArea({1000.f, 0.f, 0.f}, {100.f, 40.f});
    // Only this unit is both flying and Neander, and it moves from 1000 to 1400. The walker and
    // the flying dino each meet one of the two conditions and stay at 1000.
    UnitController* flyer = area.SpawnAt(Unit(Faction::Neander, MovementConfig::Lane::High, true), nullptr,
                                         {1000.f, 0.f, 0.f});
    UnitController* walker = area.SpawnAt(Unit(Faction::Neander), nullptr, {1000.f, 0.f, 0.f});
    auto flyingDino = Unit(Faction::Dinos, MovementConfig::Lane::High, true);
    UnitController* dino = area.SpawnAt(flyingDino, nullptr, {1000.f, 0.f, 0.f});
    EXPECT_FLOAT_EQ(flyer->transform().position().x, 1400.f);
    EXPECT_FLOAT_EQ(walker->transform().position().x, 1000.f);
    EXPECT_FLOAT_EQ(dino->transform().position().x, 1000.f);
}

TEST_F(SpawnAreaTest, UnitsAreScaledToTheirAuthoredHeightAndPoolObjectsAreReused) {
    BaseSpawnArea& area = MakeArea({0.f, 0.f, 0.f}, {100.f, 40.f});
    auto tall = Unit(Faction::Dinos);
    tall->height = 150;  // the default body is 100 high
    UnitController* unit = area.SpawnAt(tall, nullptr, {});
    // 150 / 100 = 1.5.
    EXPECT_FLOAT_EQ(unit->transform().localScale().y, 1.5f);
    EXPECT_EQ(unit->unitConfig, tall);
    EXPECT_EQ(unit->originalUnitConfig, tall);

    unit->gameObject().SetActive(false);  // back to the pool
    auto other = Unit(Faction::Dinos);
    // The reused object must take over both configs anew: the one it plays with and the original
    // one, which may differ.
    UnitController* again = area.SpawnAt(other, tall, {});
    EXPECT_EQ(again, unit);
    EXPECT_EQ(again->unitConfig, other);
    EXPECT_EQ(again->originalUnitConfig, tall);
}

TEST_F(SpawnAreaTest, MovingAnEdgeKeepsTheWidth) {
    BaseSpawnArea& area = MakeArea({500.f, 0.f, 0.f}, {200.f, 40.f});
    // The width of 200 is kept: left 1000 puts the right edge at 1200, and right 300 later puts
    // the left edge at 100.
    area.SetLeft(1000.f);
    EXPECT_FLOAT_EQ(area.Left(), 1000.f);
    EXPECT_FLOAT_EQ(area.Right(), 1200.f);
    area.SetRight(300.f);
    EXPECT_FLOAT_EQ(area.Left(), 100.f);
}

} // namespace
} // namespace fern
