#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"

namespace fern::engine {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
// Shortest cycle and burst spacing: a zero would loop forever within one frame.
constexpr float kMinDuration = 0.01f;
constexpr float kMinInterval = 0.0001f;

} // namespace

// ---- VisualRandom -----------------------------------------------------------------------------

void VisualRandom::Seed(std::uint64_t seed) {
    // Mixing spreads close seeds over all the bits, so systems created one after another do not
    // start with similar numbers.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Xorshift would turn a zero state into zero forever.
    state = static_cast<std::uint32_t>(z) | 1u;  // never zero
}

float VisualRandom::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216.
    // Converting all 32 bits could round up to 1.
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

// ---- curves -----------------------------------------------------------------------------------

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const ColorKey& a = keys[i - 1];
        const ColorKey& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            return span > 0.0f ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            // With keys (0, 1) and (0.5, 3), t = 0.25 gives 1 + 2 * 0.25 / 0.5 = 2. Two keys at
            // the same time make a step: the first holds at that time, the second just after it.
            return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

// ---- ParticleSystem ---------------------------------------------------------------------------

void ParticleSystem::EnsureSeeded() {
    // Seeded at the first emission rather than in Awake, so a seed set after AddComponent
    // counts; a changed seed restarts the sequence.
    if (seeded && seededWith == randomSeed) return;
    rng.Seed(randomSeed != 0 ? randomSeed : creationIndex() * 7919u);
    seeded = true;
    seededWith = randomSeed;
}

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    if (playOnAwake) Play();
}

// Clearing here means a re-activated object does not show particles left from its last use.
void ParticleSystem::OnDisable() {
    Renderable::OnDisable();
    Stop(true);
}

void ParticleSystem::LateUpdate() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// The random generator is not reset, so a replay continues the sequence instead of repeating the
// same picture.
void ParticleSystem::Play() {
    playing = true;
    emitting = true;
    cycleTime = 0.0f;
    delayLeft = std::max(0.0f, startDelay);
    emitDebt = 0.0f;
    burstCyclesDone.assign(bursts.size(), 0);
}

void ParticleSystem::Stop(bool clear) {
    // Stopped at once; particles already out live on (and are drawn) unless cleared.
    playing = false;
    emitting = false;
    if (clear) live.clear();
}

void ParticleSystem::Emit(int count) {
    EnsureSeeded();
    for (int i = 0; i < count; ++i) EmitOne();
}

// The order of the random picks is part of the result: moving one changes what a given seed
// produces. A constant start value takes no number from the generator.
void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not postponed; the caller has already counted them as
    // emitted.
    if (static_cast<int>(live.size()) >= maxParticles) return;
    Particle p;
    p.startLifetime = startLifetime.Pick(rng);
    if (p.startLifetime <= 0.0f) return;
    p.remainingLifetime = p.startLifetime;

    Vector2 localPos;
    float angle = 0.0f;  // degrees, local
    switch (shape.type) {
    case ParticleShape::Type::Point:
        angle = rng.Range(0.0f, 360.0f);
        break;
    case ParticleShape::Type::Circle: {
        // The square root spreads points evenly over the area. A pick of 0.25 gives half the
        // radius, and a quarter of the disc lies within that.
        float r = shape.radius * std::sqrt(rng.Next());
        float a = rng.Range(0.0f, 360.0f);
        localPos = {r * std::cos(a * kDegToRad), r * std::sin(a * kDegToRad)};
        angle = a;  // outwards (any direction from the centre itself)
        break;
    }
    case ParticleShape::Type::Cone: {
        if (shape.radius > 0.0f) {
            float r = shape.radius * std::sqrt(rng.Next());
            float a = rng.Range(0.0f, 360.0f);
            localPos = {r * std::cos(a * kDegToRad), r * std::sin(a * kDegToRad)};
        }
        angle = shape.direction + rng.Range(-shape.angle, shape.angle);
        break;
    }
    }
    Vector2 dir{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)};
    float speed = startSpeed.Pick(rng);
    // In world space the object's place and rotation are applied once, at birth, so later moves of
    // the object leave the particle alone. The direction is only rotated, so the object's scale
    // does not change the speed.
    if (simulationSpace == SimulationSpace::World) {
        Affine2 m = transform().LocalToWorld();
        p.position = m.Apply(localPos);
        float rot = transform().rotation() * kDegToRad;
        dir = {dir.x * std::cos(rot) - dir.y * std::sin(rot), dir.x * std::sin(rot) + dir.y * std::cos(rot)};
    } else {
        p.position = localPos;
    }
    p.velocity = dir * speed;
    p.startSize = startSize.Pick(rng);
    p.startColor = startColor.Pick(rng);
    p.rotation = startRotation.Pick(rng);
    live.push_back(p);
}

// Fires each repeat that is due by the end of the step. The count of finished repeats decides what
// is due, so a burst exactly on a step's edge fires once and not again in the next step.
void ParticleSystem::RunBursts(float from, float to) {
    // Bursts added after Play get a count of zero, so one whose time has already passed fires in
    // this step.
    if (burstCyclesDone.size() != bursts.size()) burstCyclesDone.resize(bursts.size(), 0);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        float interval = std::max(b.interval, kMinInterval);
        int& done = burstCyclesDone[i];
        while (b.cycles <= 0 || done < b.cycles) {
            // With time 0.5, interval 0.2 and three cycles, the repeats fall at 0.5, 0.7 and 0.9;
            // a step ending at 0.75 fires the first two. A repeat at or past the cycle's end does
            // not fire.
            float at = b.time + static_cast<float>(done) * interval;
            if (at > to || at >= std::max(duration, kMinDuration)) break;
            (void)from;
            Emit(b.count);
            ++done;
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    // Most systems of a battle wait for their next Play with nothing alive (a unit's hit and
    // death effects): nothing to age, move or emit.
    if (!(dt > 0.0f) || (!playing && live.empty())) return;
    // Age what is alive, drop what died and move the rest, in one pass (in order: what is drawn
    // later on top stays on top).
    const Vector2 g = gravity * gravityModifier;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        Particle& p = live[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        if (kept != i) live[kept] = p;
        ++kept;
    }
    live.resize(kept);

    if (playing && emitting) {
        float t = dt;
        if (delayLeft > 0.0f) {
            delayLeft -= t;
            t = delayLeft < 0.0f ? -delayLeft : 0.0f;
            if (delayLeft < 0.0f) delayLeft = 0.0f;
        }
        float cycle = std::max(duration, kMinDuration);
        float from = cycleTime;
        float to = cycleTime + t;
        while (t > 0.0f && to >= cycle) {
            RunBursts(from, cycle);
            emitDebt += rateOverTime * (cycle - from);
            if (!looping) {
                emitting = false;
                cycleTime = cycle;
                break;
            }
            std::fill(burstCyclesDone.begin(), burstCyclesDone.end(), 0);
            from = 0.0f;
            to -= cycle;
        }
        if (emitting && t > 0.0f) {
            RunBursts(from, to);
            emitDebt += rateOverTime * (to - from);
            cycleTime = to;
        }
        if (emitDebt >= 1.0f) {
            int n = static_cast<int>(emitDebt);
            emitDebt -= static_cast<float>(n);
            Emit(n);
        }
    }
    // A finished cycle of a system that does not loop plays on until its last particle died.
    if (playing && !emitting && live.empty()) playing = false;
}

Vector2 ParticleSystem::ToWorld(Vector2 p) const {
    return simulationSpace == SimulationSpace::World ? p : transform().LocalToWorld().Apply(p);
}

Vector2 ParticleSystem::FromWorld(Vector2 p) const {
    return simulationSpace == SimulationSpace::World ? p : transform().InverseTransformPoint(Vector3(p)).xy();
}

bool ParticleSystem::GetWorldBounds(Renderer&, Vector2& min, Vector2& max) {
    if (live.empty()) return false;
    Affine2 m = simulationSpace == SimulationSpace::World ? Affine2::Identity() : transform().LocalToWorld();
    // Values between linear keys never exceed the largest key, so one factor serves all particles
    // without evaluating the curve for each. The object's scale affects positions but not sizes,
    // here and in Draw.
    float sizeFactor = 1.0f;
    if (sizeOverLifetimeEnabled)
        for (const CurveKey& k : sizeOverLifetime.keys) sizeFactor = std::max(sizeFactor, std::abs(k.value));
    min = {INFINITY, INFINITY};
    max = {-INFINITY, -INFINITY};
    for (const Particle& p : live) {
        Vector2 w = m.Apply(p.position);
        float h = std::abs(p.startSize) * sizeFactor * 0.5f;
        min = {std::min(min.x, w.x - h), std::min(min.y, w.y - h)};
        max = {std::max(max.x, w.x + h), std::max(max.y, w.y + h)};
    }
    return true;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * (sizeOverLifetimeEnabled ? sizeOverLifetime.Evaluate(p.NormalizedAge()) : 1.0f);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return colorOverLifetimeEnabled ? p.startColor * colorOverLifetime.Evaluate(p.NormalizedAge()) : p.startColor;
}

void ParticleSystem::Draw(const DrawContext& context) {
    if (live.empty()) return;
    std::string_view path = sprite.path.empty() ? SpriteCache::circleSprite : std::string_view(sprite.path);
    if (!resolved || resolvedFor != context.renderer.id() || resolvedPath != path) {
        resolved = &context.renderer.GetSprite(path);
        resolvedFor = context.renderer.id();
        resolvedPath = std::string(path);
    }
    Vector2 picture = resolved->size();
    float longest = std::max(picture.x, picture.y);
    Vector2 unit = longest > 0.0f ? picture / longest : Vector2::one();
    Affine2 m = simulationSpace == SimulationSpace::World ? Affine2::Identity() : transform().LocalToWorld();
    QuadStyle style;
    for (const Particle& p : live) {
        float size = SizeOf(p);
        if (size <= 0.0f) continue;
        style.tint = ColorOf(p);
        if (style.tint.a <= 0.0f) continue;
        Vector2 w = m.Apply(p.position);
        if (!context.IsVisible(w - unit * size, w + unit * size)) continue;
        style.rotation = p.rotation;
        context.renderer.DrawSprite(*resolved, context.view.ToScreenRect(w, unit * size), style);
    }
}

} // namespace fern::engine
