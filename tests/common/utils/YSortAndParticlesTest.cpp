// Depth sorting by height and particles pulled into a target, on objects in a running engine.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/utils/ParticlesMoveToTarget.h"
#include "common/utils/YSort.h"
#include "battle/AutoSortingGroup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"

namespace fern {
namespace {

struct World {
    engine::Engine engine;
    engine::Scene& scene = engine.Scenes().CreateScene("Utils Test");
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.f / 60.f);
    }
};

TEST(YSortTest, LowerObjectsDrawInFrontAndOnlyAMoveResorts) {
    struct Case {
        float y;
        int order;
    } cases[] = {{12.7f, -120}, {-3.4f, 30}, {0.f, 0}, {250.f, -2500},
                 {-std::numeric_limits<float>::infinity(), 0}, {1e30f, -(std::numeric_limits<int>::max() / 10) * 10}};
    for (const Case& c : cases) EXPECT_EQ(YSort::OrderFor(c.y), c.order) << c.y;

    World world;
    engine::GameObject& unit = world.scene.CreateGameObject("Unit");
    auto& group = unit.AddComponent<engine::SortingGroup>();
    unit.AddComponent<YSort>();
    unit.transform().SetPosition({0.f, 42.9f, 0.f});
    world.Step();
    EXPECT_EQ(group.orderInLayer, -420);
    group.orderInLayer = 7;  // someone else's order stays while the unit stands still
    world.Step();
    EXPECT_EQ(group.orderInLayer, 7);
    unit.transform().SetPosition({100.f, 20.f, 0.f});
    world.Step();
    EXPECT_EQ(group.orderInLayer, -200);
}

TEST(AutoSortingGroupTest, OrderIsTheNegatedTenfoldHeight) {
    EXPECT_EQ(AutoSortingGroup::OrderFor(12.75f), -127);
    EXPECT_EQ(AutoSortingGroup::OrderFor(-0.05f), 0);
    EXPECT_EQ(AutoSortingGroup::OrderFor(-3.f), 30);
    World world;
    engine::GameObject& shot = world.scene.CreateGameObject("Shot");
    auto& group = shot.AddComponent<engine::SortingGroup>();
    shot.AddComponent<AutoSortingGroup>();
    shot.transform().SetPosition({0.f, 33.3f, 0.f});
    world.Step();
    EXPECT_EQ(group.orderInLayer, -333);
}

TEST(ParticlesMoveToTargetTest, ParticlesLeaveOneByOneThenFlyIntoTheTarget) {
    World world;
    engine::GameObject& target = world.scene.CreateGameObject("Coin Counter");
    target.transform().SetPosition({400.f, 300.f, 0.f});
    engine::GameObject& source = world.scene.CreateGameObject("Gains");
    auto& particles = source.AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    particles.looping = false;
    particles.duration = 1.f;
    particles.rateOverTime = 0.f;
    particles.startLifetime = 2.f;
    particles.startSpeed = 200.f;
    particles.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    auto& mover = source.AddComponent<ParticlesMoveToTarget>();
    mover.targetPos = &target.transform();
    mover.particleCount = 10;
    mover.movementDelay = 0.5f;
    mover.emissionTime = 0.5f;

    mover.EmmitParticles();
    world.Step(15);  // a quarter of a second: about half of them are out
    EXPECT_GT(particles.particleCount(), 2);
    EXPECT_LT(particles.particleCount(), 8);
    world.Step(30);
    EXPECT_EQ(particles.particleCount(), 10);
    // They fly freely until their remaining life drops below half a second.
    float spread = 0.f;
    for (const auto& p : particles.particles()) spread = std::max(spread, p.velocity.Magnitude());
    EXPECT_NEAR(spread, 200.f, 1.f);
    world.Step(72);  // 1.95 s: the first ones have been pulled in for almost half a second
    float closest = 1e9f;
    for (const auto& p : particles.particles())
        closest = std::min(closest, (p.position - engine::Vector2{400.f, 300.f}).Magnitude());
    EXPECT_LT(closest, 80.f);
}

} // namespace
} // namespace fern
