#pragma once
// Particle effects: bursts, emission over time, lifetime, speed, gravity, colour and size over
// the particles' lives.
//
// Usage:
//     auto& ps = obj.AddComponent<ParticleSystem>();
//     ps.looping = false;
//     ps.duration = 1.0f;
//     ps.startLifetime = {0.5f, 1.0f};                 // random between the two
//     ps.startSpeed = 300.0f;
//     ps.bursts.push_back({.time = 0.0f, .count = 20});
//     ps.colorOverLifetime = ColorGradient{{{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}}};
//     ps.Play();
//
// Visual only: particles use their own random generator (never engine::Random), so effects
// cannot change the battle's random sequence, and they never touch game state. They are
// simulated in LateUpdate (step 6) so that game code may steer live particles in Update and
// sees consistent counts headless; drawing happens at step 7.
#include <cstdint>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/assets/Fields.h"
#include "engine/assets/ResourceRef.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderable.h"

namespace fern::engine {

class Sprite;

/// A small deterministic generator for visual randomness (xorshift32 seeded by splitmix).
class VisualRandom {
public:
    explicit VisualRandom(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    /// Uniform in [0, 1).
    float Next();
    /// Uniform between a and b.
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint32_t state = 1;
};

/// A value that is constant (min == max) or drawn uniformly between min and max.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    MinMaxFloat() = default;
    MinMaxFloat(float value) : min(value), max(value) {}
    MinMaxFloat(float a, float b) : min(a), max(b) {}
    float Pick(VisualRandom& rng) const { return min == max ? min : rng.Range(min, max); }
    FERN_FIELDS(MinMaxFloat, min, max)
};

/// A colour that is constant or blended at random between two colours.
struct MinMaxColor {
    Color min{1.0f, 1.0f, 1.0f, 1.0f};
    Color max{1.0f, 1.0f, 1.0f, 1.0f};
    MinMaxColor() = default;
    MinMaxColor(Color value) : min(value), max(value) {}
    MinMaxColor(Color a, Color b) : min(a), max(b) {}
    Color Pick(VisualRandom& rng) const { return min == max ? min : Color::Lerp(min, max, rng.Next()); }
    FERN_FIELDS(MinMaxColor, min, max)
};

/// A colour key of a gradient: at `time` (0 birth .. 1 death) the colour is `color`.
struct ColorKey {
    float time = 0.0f;
    Color color;
    FERN_FIELDS(ColorKey, time, color)
};

/// Colours over a particle's life, blended linearly between keys (sorted by time); before the
/// first key the first colour, after the last the last. No keys: white.
struct ColorGradient {
    std::vector<ColorKey> keys;
    Color Evaluate(float t) const;
    FERN_FIELDS(ColorGradient, keys)
};

/// A value key of a curve.
struct CurveKey {
    float time = 0.0f;
    float value = 1.0f;
    FERN_FIELDS(CurveKey, time, value)
};

/// A value over a particle's life, linear between keys; no keys: 1.
struct FloatCurve {
    std::vector<CurveKey> keys;
    float Evaluate(float t) const;
    FERN_FIELDS(FloatCurve, keys)
};

/// `count` particles at `time` seconds into the system's cycle, repeated `cycles` times
/// `interval` seconds apart (cycles 0: repeat for as long as the system emits).
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    FERN_FIELDS(ParticleBurst, time, count, cycles, interval)
};

/// Where particles start and which way they fly.
struct ParticleShape {
    FERN_NESTED_ENUM(Type, Point, Circle, Cone)
    /// Point: from the centre in any direction. Circle: from anywhere inside `radius`, flying
    /// outwards. Cone: from inside `radius`, flying along `direction` ± `angle`.
    Type type = Type::Cone;
    float radius = 0.0f;
    /// Cone axis in degrees, counter-clockwise from +x (90 is up), turned with the object.
    float direction = 90.0f;
    /// Half the cone's opening in degrees.
    float angle = 25.0f;
    FERN_FIELDS(ParticleShape, type, radius, direction, angle)
};

/// One live particle. Positions and velocities are in world units, in world space or in the
/// object's local space per ParticleSystem::simulationSpace.
struct Particle {
    Vector2 position;
    Vector2 velocity;
    /// Seconds left; the particle dies when it reaches 0.
    float remainingLifetime = 0.0f;
    float startLifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor;
    float rotation = 0.0f;  // degrees

    /// 0 at birth, 1 at death.
    float NormalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

/// A particle emitter and its drawing.
class ParticleSystem : public Renderable {
public:
    FERN_NESTED_ENUM(SimulationSpace, Local, World)

    /// Gravity for a gravity modifier of 1, in world units per second squared. The world's
    /// units are about pixels at full HD, so this is roughly 9.81 m/s² at 100 units per metre.
    static inline Vector2 gravity{0.0f, -981.0f};

    // ---- main ----
    /// Length of one cycle in seconds.
    float duration = 5.0f;
    bool looping = true;
    /// Play when enabled (every time: a pooled effect replays when re-activated).
    bool playOnAwake = true;
    /// Seconds between Play and the first emission.
    float startDelay = 0.0f;
    MinMaxFloat startLifetime{5.0f};
    MinMaxFloat startSpeed{5.0f};
    /// Diameter in world units (the sprite's larger side is drawn this long).
    MinMaxFloat startSize{1.0f};
    MinMaxFloat startRotation{0.0f};
    MinMaxColor startColor{};
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    /// Follow unscaled time (UI effects that run while the game is paused).
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    /// 0: seeded from the system's creation order (different per system, same every run).
    std::uint32_t randomSeed = 0;

    // ---- emission and shape ----
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    // ---- over lifetime ----
    bool colorOverLifetimeEnabled = false;
    ColorGradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    FloatCurve sizeOverLifetime;

    // ---- drawing ----
    /// The particle picture; empty: a soft white disc.
    SpriteRef sprite;

    FERN_COMPONENT(ParticleSystem, Renderable, duration, looping, playOnAwake, startDelay, startLifetime, startSpeed,
                   startSize, startRotation, startColor, gravityModifier, simulationSpace, useUnscaledTime,
                   maxParticles, randomSeed, rateOverTime, bursts, shape, colorOverLifetimeEnabled,
                   colorOverLifetime, sizeOverLifetimeEnabled, sizeOverLifetime, sprite)

    /// Starts (or restarts) a cycle from time 0; live particles stay.
    void Play();
    /// Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    /// Removes every live particle.
    void Clear() { live.clear(); }
    /// Emits `count` particles now, playing or not (capped by maxParticles).
    void Emit(int count);
    /// Advances the system by `seconds` at once (what LateUpdate does with the frame time).
    void Simulate(float seconds);

    /// True from Play until it has stopped emitting and its last particle died.
    bool isPlaying() const { return playing; }
    bool isEmitting() const { return emitting; }
    /// Seconds into the current cycle.
    float time() const { return cycleTime; }
    int particleCount() const { return static_cast<int>(live.size()); }
    /// The live particles, to read or steer (positions in the simulation space).
    std::vector<Particle>& particles() { return live; }
    const std::vector<Particle>& particles() const { return live; }
    /// A live particle's size and colour now, after the over-lifetime curves.
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    /// A particle position (in the simulation space) as a world position, and back.
    Vector2 ToWorld(Vector2 simulationPosition) const;
    Vector2 FromWorld(Vector2 worldPosition) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool GetWorldBounds(Renderer& renderer, Vector2& min, Vector2& max) override;
    void Draw(const DrawContext& context) override;

private:
    void EnsureSeeded();
    void EmitOne();
    void RunBursts(float from, float to);

    std::vector<Particle> live;
    std::vector<int> burstCyclesDone;
    VisualRandom rng;
    bool seeded = false;
    std::uint32_t seededWith = 0;
    bool playing = false;
    bool emitting = false;
    float cycleTime = 0.0f;
    float delayLeft = 0.0f;
    float emitDebt = 0.0f;
    Sprite* resolved = nullptr;
    std::uint64_t resolvedFor = 0;
    std::string resolvedPath;
};

} // namespace fern::engine
