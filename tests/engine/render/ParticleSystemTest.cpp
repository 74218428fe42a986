/*
 * Checks how particles are emitted, moved, aged and drawn. Most tests configure a system made by
 * the fixture, start it with Play or Emit, and advance it with Simulate in steps of their own
 * choosing, so times and counts can be worked out by hand. One test lets the engine's frames drive
 * the system instead, to tie it to game time. The last two cover the curves and gradients applied
 * over a particle's life, and the drawing itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTestSupport.h"

namespace fern::engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Makes a system that emits nothing by itself: with the rate at zero, particles come only from
    // the bursts or Emit calls a test adds. Zero speed keeps them where they start, and the
    // lifetime is one second unless the test changes it.
    ParticleSystem& Make() {
        GameObject& o = world.scene.CreateGameObject("fx");
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.rateOverTime = 0.0f;
        ps.startSpeed = 0.0f;
        ps.startLifetime = 1.0f;
        return ps;
    }
    test::CameraScene world;
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountPerCycle) {
    ParticleSystem& ps = Make();
    ps.duration = 2.0f;
    ps.looping = false;
    // Longer than the 2.55 seconds simulated, so no particle dies and the count equals the number
    // emitted.
    ps.startLifetime = 10.0f;
    // The second burst fires at 0.5, 0.75 and 1.0 with 2 particles each, so the total is 5 + 3 * 2
    // = 11.
    ps.bursts = {{.time = 0.0f, .count = 5, .cycles = 1, .interval = 0.1f},
                 {.time = 0.5f, .count = 2, .cycles = 3, .interval = 0.25f}};
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Simulate(0.45f);  // t = 0.55: the second burst's first cycle
    EXPECT_EQ(ps.particleCount(), 7);
    ps.Simulate(1.0f);  // t = 1.55: its cycles at 0.75 and 1.0
    EXPECT_EQ(ps.particleCount(), 11);
    ps.Simulate(1.0f);  // past the duration: no more, and no repeat without looping
    EXPECT_EQ(ps.particleCount(), 11);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // until the last particle died
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEveryCycle) {
    ParticleSystem& ps = Make();
    ps.duration = 1.0f;
    ps.startLifetime = 100.0f;
    ps.bursts = {{.time = 0.0f, .count = 3}};
    ps.Play();
    // Stopping at 2.9 keeps clear of the next cycle's start at 3.0, where rounding would decide
    // whether a fourth burst is counted.
    for (int i = 0; i < 29; ++i) ps.Simulate(0.1f);  // 2.9 seconds: cycles at 0, 1, 2
    EXPECT_EQ(ps.particleCount(), 9);
}

TEST_F(ParticleSystemTest, RateOverTimeAndMaxParticles) {
    ParticleSystem& ps = Make();
    ps.rateOverTime = 10.0f;
    ps.startLifetime = 100.0f;
    ps.Play();
    for (int i = 0; i < 60; ++i) ps.Simulate(1.0f / 60.0f);
    // Sixty float steps of 1/60 may end just short of or just past one second, so the tenth
    // particle can fall either way.
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    ps.maxParticles = 12;
    // Another second at this rate would bring the count to about 20; the cap holds it at 12.
    for (int i = 0; i < 60; ++i) ps.Simulate(1.0f / 60.0f);
    EXPECT_EQ(ps.particleCount(), 12);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = Make();
    ps.looping = false;
    ps.duration = 0.1f;
    // Two values make a range, and each particle gets its own lifetime from it.
    ps.startLifetime = {0.5f, 1.0f};
    ps.bursts = {{.time = 0.0f, .count = 50}};
    ps.Play();
    ps.Simulate(0.01f);
    ASSERT_EQ(ps.particleCount(), 50);
    for (const Particle& p : ps.particles()) {
        EXPECT_GE(p.startLifetime, 0.5f);
        EXPECT_LE(p.startLifetime, 1.0f);
    }
    // Now at 0.46 seconds, just before the shortest possible life of 0.5 ends.
    ps.Simulate(0.45f);
    EXPECT_EQ(ps.particleCount(), 50);
    // Now at 1.06 seconds, past the longest possible life of 1.0.
    ps.Simulate(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Simulate(0.01f);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticles) {
    ParticleSystem& ps = Make();
    // In world space the particle's position includes the object's, so it starts at (100, 50) and
    // not at the origin.
    ps.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.transform().SetPosition({100, 50, 0});
    ps.shape.type = ParticleShape::Type::Cone;
    // No spread, so the direction is exact and the distance can be predicted.
    ps.shape.angle = 0.0f;
    ps.shape.direction = 0.0f;  // along +x
    ps.startSpeed = 200.0f;
    ps.gravityModifier = 1.0f;
    ps.startLifetime = 10.0f;
    ps.Emit(1);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_EQ(ps.particles()[0].position, (Vector2{100, 50}));
    // One hundred steps of 0.01 make one second, so x grows by 200 and the velocity gains gravity
    // once.
    for (int i = 0; i < 100; ++i) ps.Simulate(0.01f);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.position.x, 100.0f + 200.0f, 1e-2f);
    EXPECT_NEAR(p.velocity.y, ParticleSystem::gravity.y, 1e-2f);
    // Semi-implicit steps: within a step's worth of the exact g t^2 / 2.
    EXPECT_NEAR(p.position.y, 50.0f + 0.5f * ParticleSystem::gravity.y, 10.0f);
    // Velocity is updated before position, so the steps add up to g * 0.01 * 0.01 * (1 + ... +
    // 100) = 0.505 g instead of 0.5 g. The particle falls slightly further than the exact curve.
    EXPECT_LT(p.position.y, 50.0f + 0.5f * ParticleSystem::gravity.y + 1.0f);
}

TEST_F(ParticleSystemTest, LocalSimulationFollowsTheObject) {
    ParticleSystem& ps = Make();
    ps.startLifetime = 10.0f;
    ps.Emit(1);
    ps.transform().SetPosition({40, -5, 0});
    // The stored position is relative to the object and stays as it was; moving the object moves
    // the particle in the world.
    EXPECT_EQ(ps.ToWorld(ps.particles()[0].position), (Vector2{40, -5}));
    EXPECT_EQ(ps.FromWorld({40, -5}), (Vector2{0, 0}));
}

TEST_F(ParticleSystemTest, PlayOnAwakeStopAndClear) {
    GameObject& o = world.scene.CreateGameObject("auto");
    auto& ps = o.AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps.isPlaying());
    ps.Emit(3);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 3);  // particles out live on after Stop
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    // Stop has ended the playback above, so it is switching the object off and on that starts it
    // again.
    o.SetActive(false);
    o.SetActive(true);  // a pooled effect replays
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, RunsInLateUpdateWithGameTimeAndNeverTouchesTheGameRandom) {
    Random::InitState(42);
    Random::State before = Random::GetState();
    ParticleSystem& ps = Make();
    // Ranges and a circle shape make the system draw random numbers. Otherwise the comparison of
    // the game's random state below would prove nothing.
    ps.startLifetime = {0.5f, 3.0f};
    ps.startSpeed = {10.0f, 50.0f};
    ps.shape.type = ParticleShape::Type::Circle;
    ps.shape.radius = 5.0f;
    ps.bursts = {{.time = 0.0f, .count = 20}};
    ps.Play();
    // No Simulate call here: the engine's own frames advance the system, by 1/60 second each.
    world.engine.RunHeadless(3);
    EXPECT_EQ(ps.particleCount(), 20);
    EXPECT_NEAR(ps.time(), 3.0f / 60.0f, 1e-4f);
    EXPECT_EQ(Random::GetState(), before);

    Time::SetTimeScale(0.0f);
    world.engine.RunHeadless(2);
    EXPECT_NEAR(ps.time(), 3.0f / 60.0f, 1e-4f);  // paused with the game
    // The time scale is global and would leave later tests paused.
    Time::SetTimeScale(1.0f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // Each call makes a new object in the same scene, so equal results depend on the seed and not
    // on the instance. The seed is set before Emit, and the positions after 0.1 seconds reflect
    // the random start values.
    auto run = [&](std::uint32_t seed) {
        ParticleSystem& ps = Make();
        ps.randomSeed = seed;
        ps.startSpeed = {0.0f, 100.0f};
        ps.shape.type = ParticleShape::Type::Point;
        ps.Emit(5);
        ps.Simulate(0.1f);
        std::vector<Vector2> out;
        for (const Particle& p : ps.particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetime) {
    ColorGradient g{{{0.0f, Color{1, 1, 1, 1}}, {0.5f, Color{1, 0, 0, 1}}, {1.0f, Color{1, 0, 0, 0}}}};
    // Outside 0 to 1 the nearest end key applies.
    EXPECT_EQ(g.Evaluate(-1.0f), (Color{1, 1, 1, 1}));
    // 0.25 lies halfway between the keys at 0 and 0.5, so green and blue are halfway from 1 to 0.
    // At 0.75 the same happens to alpha.
    EXPECT_EQ(g.Evaluate(0.25f), (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(g.Evaluate(0.75f), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(g.Evaluate(2.0f), (Color{1, 0, 0, 0}));
    // Without keys a gradient gives opaque white and a curve gives 1, which leave a colour or size
    // unchanged when multiplied.
    EXPECT_EQ(ColorGradient{}.Evaluate(0.3f), (Color{1, 1, 1, 1}));
    FloatCurve c{{{0.0f, 0.0f}, {1.0f, 2.0f}}};
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(FloatCurve{}.Evaluate(0.5f), 1.0f);
}

TEST_F(ParticleSystemTest, DrawsItsParticlesWithColourOverLife) {
    test::SpriteFolder folder;
    auto renderer = folder.Headless(100, 100);
    ParticleSystem& ps = Make();
    ps.startSize = 20.0f;
    ps.startLifetime = 1.0f;
    ps.colorOverLifetimeEnabled = true;
    ps.colorOverLifetime = ColorGradient{{{0.0f, Color{0, 1, 0, 1}}, {1.0f, Color{0, 1, 0, 1}}}};
    ps.Emit(1);
    // Maps one unit to one pixel with the world's origin at pixel (50, 50). The particle of size
    // 20 then covers 40 to 60, which leaves x = 70 as background.
    DrawContext context{*renderer, {1.0f, {50, 50}}, {-50, -50}, {50, 50}};
    renderer->BeginFrame({0, 0, 0, 1});
    ps.Draw(context);
    EXPECT_TRUE(test::Near(renderer->PixelAt(50, 50), 0, 255, 0));
    EXPECT_TRUE(test::Near(renderer->PixelAt(70, 50), 0, 0, 0));
}

} // namespace
} // namespace fern::engine
