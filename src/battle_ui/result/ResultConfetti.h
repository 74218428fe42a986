#pragma once
#include <cstdint>
#include <vector>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace fern::engine {
class ParticleSystem;
struct Particle;
} // namespace fern::engine

namespace fern {

/// Paper confetti over the result screen: the ParticleSystem on the same object emits and moves
/// the bits (bursts, gravity, lifetime, fading); this draws them on the canvas, so that they fly
/// over the window instead of behind the screen like a world effect. On top of the system's
/// motion every bit flutters: the air slows it, it swings sideways, turns and tumbles (showing
/// its narrow edge now and then), and it takes one colour of the palette.
///
/// The particle system is kept disabled (the world camera must not draw it); this component
/// steps it in its own LateUpdate with the system's time (scaled unless the system follows
/// unscaled time). Hiding the object ends the show: every bit is gone.
class ResultConfetti : public engine::Graphic {
public:
    /// Fraction of its speed a bit loses to the air per second (so bits flutter down at about
    /// gravity / airDrag instead of dropping).
    float airDrag = 1.4f;
    /// Sideways push in units per second squared, swinging back and forth swayFrequency times a
    /// second.
    float swayAcceleration = 260.f;
    float swayFrequency = 0.7f;
    /// Each bit turns at its own rate between -spinSpeed and spinSpeed degrees a second.
    float spinSpeed = 420.f;
    /// Each bit tumbles up to this many turns a second.
    float tumbleRate = 1.6f;
    /// The paper colours, multiplied with the particle's own colour; empty: the particle's own.
    std::vector<engine::Color> palette;
    FERN_COMPONENT(ResultConfetti, engine::Graphic, airDrag, swayAcceleration, swayFrequency, spinSpeed, tumbleRate,
                   palette)

    /// Starts a burst (bits already flying stay).
    void Play();
    /// Stops emitting; with `clear` the bits still flying go too.
    void Stop(bool clear = false);
    /// From Play until the last bit has landed.
    bool isPlaying() const;
    int particleCount() const;
    /// The system that emits the bits (on the same object); null when there is none.
    engine::ParticleSystem* particles() const;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(engine::UiPainter& painter, const engine::UiRect& rect) override;
    /// Confetti never catches the pointer.
    bool HitTest(engine::Vector2, const engine::UiRect&) const override { return false; }

private:
    /// A bit's own numbers (colour, turning, swing), stable over its life.
    struct Traits {
        std::uint32_t seed = 0;
        float spin = 0.f;      // degrees a second
        float tumble = 0.f;    // turns a second
        float phase = 0.f;     // radians
    };
    Traits TraitsOf(const engine::Particle& particle) const;
    void Flutter(float seconds);

    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
};

} // namespace fern
