#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/synth/SoundDescription.h"

namespace fern::engine {

/// Renders sound descriptions to samples. Pure and deterministic: the same description gives the
/// same samples on every run (noise comes from SynthRandom with the layer's seed).
class SoundSynth {
public:
    /// The longest sound or music the synthesizer renders, in seconds: a typo such as a
    /// duration of 3000 should be an error, not minutes of rendering.
    static constexpr float kMaxSeconds = 120.0f;

    /// Problems that keep a description from rendering, each "field.path: reason"; empty when
    /// it is fine.
    static std::vector<std::string> Check(const SoundDescription& sound);
    /// Problems of one layer; `relative` for instrument layers (frequencies are multiples).
    static void CheckLayer(const SoundLayer& layer, const std::string& path, bool relative,
                           std::vector<std::string>& problems);
    static void CheckSampleRate(int sampleRate, std::vector<std::string>& problems);

    /// Mono samples in -1..1 at the description's sample rate. Check first; out-of-range values
    /// that slip through are clamped.
    static std::vector<float> Render(const SoundDescription& sound);

    /// Seconds the layer is held before its release when no length is given: attack + decay.
    static float DefaultLength(const SoundLayer& layer);
    /// Seconds from the sound's start until the layer has faded out, held for `length` seconds.
    static float LayerEnd(const SoundLayer& layer, float length);

    /// Renders one layer into `out` (resized to fit, previous content dropped) starting at its
    /// delay: held `length` seconds, its frequencies multiplied by `frequencyScale`, scaled by
    /// `gain`, with noise from `seed`.
    /// The size RenderLayer gives `out` for these settings (its delay and its sounding frames).
    static std::size_t LayerFrames(const SoundLayer& layer, float length, int sampleRate);
    static void RenderLayer(const SoundLayer& layer, float frequencyScale, float length, float gain, int sampleRate,
                            std::uint32_t seed, std::vector<float>& out);
};

} // namespace fern::engine
