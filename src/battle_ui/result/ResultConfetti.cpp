#include "battle_ui/result/ResultConfetti.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/assets/ComponentFieldIO.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiPainter.h"

namespace fern {

FERN_COMPONENT_IMPL(ResultConfetti)

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
/// How narrow a bit gets when it shows its edge (a fraction of its width).
constexpr float kEdgeOnWidth = 0.2f;

std::uint32_t Mix(std::uint32_t hash, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return hash ^ (bits + 0x9E3779B9u + (hash << 6) + (hash >> 2));
}

std::uint32_t Finish(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Fraction(std::uint32_t bits) { return static_cast<float>(bits & 0xFFFFu) / 65535.f; }

float AgeOf(const engine::Particle& particle) { return particle.startLifetime - particle.remainingLifetime; }

} // namespace

engine::ParticleSystem* ResultConfetti::particles() const { return GetComponent<engine::ParticleSystem>(); }

void ResultConfetti::Awake() {
    engine::Graphic::Awake();
    raycastTarget = false;
    if (engine::ParticleSystem* system = particles()) {
        system->SetEnabled(false);
        // The bits live in this object's own UI space, where Draw paints them.
        system->simulationSpace = engine::ParticleSystem::SimulationSpace::Local;
    }
}

void ResultConfetti::OnDisable() { Stop(true); }

void ResultConfetti::Play() {
    engine::ParticleSystem* system = particles();
    if (!system) return;
    system->SetEnabled(false);
    system->Play();
}

void ResultConfetti::Stop(bool clear) {
    if (engine::ParticleSystem* system = particles()) system->Stop(clear);
}

bool ResultConfetti::isPlaying() const {
    engine::ParticleSystem* system = particles();
    return system && system->isPlaying();
}

int ResultConfetti::particleCount() const {
    engine::ParticleSystem* system = particles();
    return system ? system->particleCount() : 0;
}

ResultConfetti::Traits ResultConfetti::TraitsOf(const engine::Particle& particle) const {
    // The particle's start values are random and never change, so they tell the bits apart
    // for their whole life, while their place in the list shifts as others land.
    std::uint32_t h = Finish(Mix(Mix(Mix(0u, particle.startLifetime), particle.startSize), particle.rotation));
    Traits traits;
    traits.seed = h;
    traits.spin = spinSpeed * (2.f * Fraction(h) - 1.f);
    traits.tumble = tumbleRate * (0.35f + 0.65f * Fraction(h >> 8));
    traits.phase = kTwoPi * Fraction(h >> 16);
    return traits;
}

void ResultConfetti::LateUpdate() {
    engine::ParticleSystem* system = particles();
    if (!system) return;
    float seconds = system->useUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    system->Simulate(seconds);
    Flutter(seconds);
}

void ResultConfetti::Flutter(float seconds) {
    if (!(seconds > 0.f)) return;
    float keep = std::exp(-std::max(airDrag, 0.f) * seconds);
    for (engine::Particle& particle : particles()->particles()) {
        Traits traits = TraitsOf(particle);
        particle.velocity = particle.velocity * keep;
        particle.velocity.x +=
            swayAcceleration * std::sin(kTwoPi * swayFrequency * AgeOf(particle) + traits.phase) * seconds;
    }
}

void ResultConfetti::Draw(engine::UiPainter& painter, const engine::UiRect&) {
    engine::ParticleSystem* system = particles();
    if (!system || system->particleCount() == 0) return;
    engine::Renderer& renderer = painter.renderer();
    engine::Sprite* sprite = system->sprite.IsEmpty() ? nullptr : &renderer.GetSprite(system->sprite.path);
    engine::Vector2 picture = sprite ? sprite->size() : engine::Vector2{1.f, 1.f};
    float longest = std::max(picture.x, picture.y);
    engine::Vector2 unit = longest > 0.f ? engine::Vector2{picture.x / longest, picture.y / longest}
                                         : engine::Vector2{1.f, 1.f};
    const engine::Texture* texture = nullptr;
    if (sprite) {
        // One rasterisation for every bit, at the largest size a bit starts with.
        float pixels = std::max(system->startSize.max, system->startSize.min) * painter.pixelScale();
        texture = &renderer.SpriteTexture(*sprite, {std::ceil(pixels * unit.x), std::ceil(pixels * unit.y)});
    }

    vertices.clear();
    indices.clear();
    const engine::Color tint = DrawColor();
    for (const engine::Particle& particle : system->particles()) {
        float size = system->SizeOf(particle);
        if (size <= 0.f) continue;
        Traits traits = TraitsOf(particle);
        engine::Color color = system->ColorOf(particle);
        if (!palette.empty()) color = color * palette[(traits.seed >> 24) % palette.size()];
        color = color * tint;
        color.a *= painter.alpha();
        if (color.a <= 0.f) continue;

        float age = AgeOf(particle);
        float tumble = std::abs(std::cos(kTwoPi * traits.tumble * age + traits.phase));
        float halfW = 0.5f * size * unit.x * (kEdgeOnWidth + (1.f - kEdgeOnWidth) * tumble);
        float halfH = 0.5f * size * unit.y;
        float angle = (particle.rotation + traits.spin * age) * kDegToRad;
        float cs = std::cos(angle), sn = std::sin(angle);
        auto corner = [&](float x, float y, engine::Vector2 uv) {
            engine::Vector2 local{particle.position.x + x * cs - y * sn, particle.position.y + x * sn + y * cs};
            vertices.push_back({painter.toScreen().Apply(local), color, uv});
        };
        int first = static_cast<int>(vertices.size());
        // Texture v runs downwards from the picture's top edge.
        corner(-halfW, -halfH, {0.f, 1.f});
        corner(halfW, -halfH, {1.f, 1.f});
        corner(halfW, halfH, {1.f, 0.f});
        corner(-halfW, halfH, {0.f, 0.f});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(first + i);
    }
    if (indices.empty()) return;
    renderer.DrawGeometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()));
}

} // namespace fern
