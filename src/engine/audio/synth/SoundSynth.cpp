#include "engine/audio/synth/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/SynthRandom.h"

namespace fern::engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A cut sound ends with this fade so that it does not click.
constexpr float kCutFadeSeconds = 0.005f;

/// Smooths the jump of a saw or square wave over one sample (polynomial band-limited step), so
/// high notes do not alias into harsh whistles.
double PolyBlep(double t, double dt) {
    // `t` is the phase from 0 to 1 and `dt` the phase step per sample. A wave that does not
    // advance has no jump to smooth, and the divisions below need a step above zero.
    if (dt <= 0.0) return 0.0;
    // The sample just after the jump: the correction runs from -1 at the jump to 0 one step later.
    // A square at phase 0 thus becomes 1 - 1 = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // The sample just before the jump, where the correction rises from 0 towards 1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// sin(2 pi phase) for a phase in [0, 1), to within a few millionths: the synthesizer's hottest
/// call, and std::sin is several times slower.
double SineOfPhase(double phase) {
    double x = (phase < 0.5 ? phase : phase - 1.0) * kTwoPi;  // [-pi, pi)
    constexpr double kHalfPi = kTwoPi / 4.0;
    // Folds the angle into -pi/2..pi/2 using sin(pi - x) = sin(x), because the short series below
    // loses accuracy further out.
    if (x > kHalfPi)
        x = kTwoPi / 2.0 - x;
    else if (x < -kHalfPi)
        x = -kTwoPi / 2.0 - x;
    // The Taylor series of sine up to the ninth power, nested so that it needs only powers of x
    // squared.
    double x2 = x * x;
    return x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0 * (1.0 - x2 / 72.0))));
}

// Pitch, vibrato and filter sweeps are recomputed every this many samples: far above what an
// ear can follow, and it keeps pow/exp out of the per-sample loop.
constexpr std::size_t kControlSamples = 8;

/// The envelope level `t` seconds after the note started, released at `length`.
float EnvelopeLevel(const Envelope& e, float t, float length) {
    // The level while the note is held. With an attack or decay of 0 its comparison fails, so the
    // division by zero is never reached.
    auto held = [&](float at) {
        float attack = std::max(e.attack, 0.0f);
        float decay = std::max(e.decay, 0.0f);
        float sustain = std::clamp(e.sustain, 0.0f, 1.0f);
        if (at < attack) return at / attack;
        at -= attack;
        if (at < decay) return 1.0f - (1.0f - sustain) * (at / decay);
        return sustain;
    };
    if (t < length) return held(t);
    float release = std::max(e.release, 0.0f);
    if (release <= 0.0f) return 0.0f;
    // The release starts from the level reached at `length`, not from `sustain`. A note with
    // attack 0.1 released after 0.05 seconds falls from 0.5, without a jump.
    float fall = 1.0f - (t - length) / release;
    return fall > 0.0f ? held(length) * fall : 0.0f;
}

// Both ends are allowed, and the negated test also reports a NaN.
void Range(std::vector<std::string>& problems, const std::string& path, float value, float min, float max,
           const char* reason) {
    if (!(value >= min && value <= max)) problems.push_back(path + ": " + reason);
}

} // namespace

void SoundSynth::CheckSampleRate(int sampleRate, std::vector<std::string>& problems) {
    if (sampleRate < 8000 || sampleRate > 96000) problems.emplace_back("sampleRate: must be between 8000 and 96000");
}

// `relative` selects the music limits, where frequency is a multiple of the note, instead of Hz.
// Noise may have frequency 0, which a tone may not.
void SoundSynth::CheckLayer(const SoundLayer& layer, const std::string& path, bool relative,
                            std::vector<std::string>& problems) {
    bool noise = layer.waveform == Waveform::Noise;
    float maxFrequency = relative ? 64.0f : 22000.0f;
    const char* toneReason = relative ? "must be above 0 and at most 64 (a multiple of the note)"
                                      : "must be above 0 and at most 22000 Hz";
    const char* noiseReason = relative ? "must be 0 or more and at most 64 (a multiple of the note)"
                                       : "must be 0 (white) or more, at most 22000 Hz";
    auto checkFrequency = [&](const std::string& field, float f) {
        if (noise)
            Range(problems, path + "." + field, f, 0.0f, maxFrequency, noiseReason);
        else if (!(f > 0.0f && f <= maxFrequency))
            problems.push_back(path + "." + field + ": " + toneReason);
    };
    checkFrequency("frequency", layer.frequency);
    if (layer.frequencyEnd) checkFrequency("frequencyEnd", *layer.frequencyEnd);
    if (layer.sweepTime && !(*layer.sweepTime > 0.0f)) problems.push_back(path + ".sweepTime: must be above 0");
    Range(problems, path + ".dutyCycle", layer.dutyCycle, 0.05f, 0.95f, "must be between 0.05 and 0.95");
    Range(problems, path + ".vibratoRate", layer.vibratoRate, 0.0f, 100.0f, "must be between 0 and 100 Hz");
    Range(problems, path + ".vibratoDepth", layer.vibratoDepth, 0.0f, 24.0f, "must be between 0 and 24 semitones");
    const std::string env = path + ".envelope.";
    Range(problems, env + "attack", layer.envelope.attack, 0.0f, kMaxSeconds, "must be 0 or more seconds");
    Range(problems, env + "decay", layer.envelope.decay, 0.0f, kMaxSeconds, "must be 0 or more seconds");
    Range(problems, env + "sustain", layer.envelope.sustain, 0.0f, 1.0f, "must be between 0 and 1");
    Range(problems, env + "release", layer.envelope.release, 0.0f, kMaxSeconds, "must be 0 or more seconds");
    // Cutoffs are ignored by an unfiltered layer, so they are not checked for one.
    if (layer.filter.type != FilterType::None) {
        Range(problems, path + ".filter.cutoff", layer.filter.cutoff, 1.0f, 22000.0f, "must be between 1 and 22000 Hz");
        if (layer.filter.cutoffEnd)
            Range(problems, path + ".filter.cutoffEnd", *layer.filter.cutoffEnd, 1.0f, 22000.0f,
                  "must be between 1 and 22000 Hz");
    }
    Range(problems, path + ".volume", layer.volume, 0.0f, 16.0f, "must be between 0 and 16");
    Range(problems, path + ".delay", layer.delay, 0.0f, kMaxSeconds, "must be 0 or more seconds");
    if (layer.length) Range(problems, path + ".length", *layer.length, 0.0f, kMaxSeconds, "must be 0 or more seconds");
}

std::vector<std::string> SoundSynth::Check(const SoundDescription& sound) {
    std::vector<std::string> problems;
    if (sound.type != "Sound") problems.emplace_back("type: expected \"Sound\"");
    CheckSampleRate(sound.sampleRate, problems);
    Range(problems, "volume", sound.volume, 0.0f, 16.0f, "must be between 0 and 16");
    if (sound.duration && !(*sound.duration > 0.0f && *sound.duration <= kMaxSeconds))
        problems.emplace_back("duration: must be above 0 and at most 120 seconds");
    if (sound.layers.empty()) problems.emplace_back("layers: a sound needs at least one layer");
    float end = 0.0f;
    for (std::size_t i = 0; i < sound.layers.size(); ++i) {
        const auto& layer = sound.layers[i];
        CheckLayer(layer, "layers[" + std::to_string(i) + "]", false, problems);
        end = std::max(end, LayerEnd(layer, layer.length.value_or(DefaultLength(layer))));
    }
    if (!sound.duration && end > kMaxSeconds) problems.emplace_back("layers: the sound would last longer than 120 seconds");
    return problems;
}

float SoundSynth::DefaultLength(const SoundLayer& layer) {
    return std::max(layer.envelope.attack, 0.0f) + std::max(layer.envelope.decay, 0.0f);
}

// The moment the layer falls silent, counted from the start of the sound. With the default
// envelope and no delay that is 0.105 + 0.1 = 0.205 seconds.
float SoundSynth::LayerEnd(const SoundLayer& layer, float length) {
    return std::max(layer.delay, 0.0f) + std::max(length, 0.0f) + std::max(layer.envelope.release, 0.0f);
}

namespace {

struct LayerSpan {
    std::size_t delayFrames, frames;
};

LayerSpan SpanOf(const SoundLayer& layer, float length, double sr) {
    const float sounding = std::max(length, 0.0f) + std::max(layer.envelope.release, 0.0f);
    return {static_cast<std::size_t>(std::lround(std::max(layer.delay, 0.0f) * sr)),
            static_cast<std::size_t>(std::lround(sounding * sr))};
}

} // namespace

std::size_t SoundSynth::LayerFrames(const SoundLayer& layer, float length, int sampleRate) {
    LayerSpan span = SpanOf(layer, length, sampleRate);
    return span.delayFrames + span.frames;
}

void SoundSynth::RenderLayer(const SoundLayer& layer, float frequencyScale, float length, float gain, int sampleRate,
                             std::uint32_t seed, std::vector<float>& out) {
    const double sr = sampleRate;
    const float held = std::max(length, 0.0f);
    const float sounding = held + std::max(layer.envelope.release, 0.0f);
    const LayerSpan span = SpanOf(layer, length, sr);
    const std::size_t delayFrames = span.delayFrames, frames = span.frames;
    out.assign(delayFrames + frames, 0.0f);
    if (frames == 0) return;

    const double f0 = static_cast<double>(layer.frequency) * frequencyScale;
    const double f1 = static_cast<double>(layer.frequencyEnd.value_or(layer.frequency)) * frequencyScale;
    const double sweepSeconds = layer.sweepTime.value_or(sounding > 0.0f ? sounding : 1.0f);
    const bool exponential = layer.sweep == SweepCurve::Exponential && f0 > 0.0 && f1 > 0.0;
    const double c0 = layer.filter.cutoff;
    const double c1 = layer.filter.cutoffEnd.value_or(layer.filter.cutoff);
    const double duty = std::clamp(static_cast<double>(layer.dutyCycle), 0.05, 0.95);
    const double vibratoDepth = layer.vibratoDepth / 12.0;
    const float volume = layer.volume * gain;

    const double fixedCoefficient = 1.0 - std::exp(-kTwoPi * c0 / sr);

    SynthRandom noise(seed);
    double phase = 0.0;
    float heldNoise = noise.Bipolar();
    double lowPass = 0.0;
    double f = f0;
    double dt = 0.0;
    double a = fixedCoefficient;
    // With no sustain the layer is silent once attack and decay are over (bells, plucks held
    // long): stop there instead of rendering zeros.
    std::size_t audibleFrames = frames;
    const float fade = std::max(layer.envelope.attack, 0.0f) + std::max(layer.envelope.decay, 0.0f);
    if (layer.envelope.sustain <= 0.0f && held >= fade)
        audibleFrames = std::min(frames, static_cast<std::size_t>(std::lround(fade * sr)) + 1);
    for (std::size_t n = 0; n < audibleFrames; ++n) {
        const double t = static_cast<double>(n) / sr;
        if (n % kControlSamples == 0) {
            const double u = std::min(t / sweepSeconds, 1.0);
            f = f0 == f1 ? f0 : exponential ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
            if (vibratoDepth > 0.0 && layer.vibratoRate > 0.0f)
                f *= std::exp2(vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t));
            dt = std::clamp(f / sr, 0.0, 0.5);
            if (layer.filter.type != FilterType::None && c0 != c1 && c0 > 0.0 && c1 > 0.0)
                a = 1.0 - std::exp(-kTwoPi * c0 * std::pow(c1 / c0, u) / sr);
        }

        double value = 0.0;
        switch (layer.waveform) {
        case Waveform::Sine: value = SineOfPhase(phase); break;
        case Waveform::Square:
            value = phase < duty ? 1.0 : -1.0;
            value += PolyBlep(phase, dt);
            value -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            break;
        case Waveform::Saw: value = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
        case Waveform::Triangle: value = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
        case Waveform::Noise: value = f <= 0.0 ? noise.Bipolar() : heldNoise; break;
        }
        phase += f / sr;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            if (layer.waveform == Waveform::Noise) heldNoise = noise.Bipolar();
        }

        if (layer.filter.type != FilterType::None) {
            lowPass += a * (value - lowPass);
            value = layer.filter.type == FilterType::LowPass ? lowPass : value - lowPass;
        }

        out[delayFrames + n] = static_cast<float>(value) * volume * EnvelopeLevel(layer.envelope, static_cast<float>(t), held);
    }
}

std::vector<float> SoundSynth::Render(const SoundDescription& sound) {
    const int sr = std::clamp(sound.sampleRate, 8000, 96000);
    float natural = 0.0f;
    for (const auto& layer : sound.layers)
        natural = std::max(natural, LayerEnd(layer, layer.length.value_or(DefaultLength(layer))));
    natural = std::min(natural, kMaxSeconds);
    const float duration = std::min(sound.duration.value_or(natural), kMaxSeconds);
    const auto frames = static_cast<std::size_t>(std::lround(std::max(duration, 0.0f) * sr));

    std::vector<float> mix(frames, 0.0f);
    std::vector<float> scratch;
    for (std::size_t i = 0; i < sound.layers.size(); ++i) {
        const auto& layer = sound.layers[i];
        // Mixing the layer's index into the seed gives two noise layers with equal seeds different
        // noise.
        RenderLayer(layer, 1.0f, layer.length.value_or(DefaultLength(layer)), 1.0f, sr,
                    static_cast<std::uint32_t>(layer.seed) + static_cast<std::uint32_t>(i) * 7919u, scratch);
        std::size_t n = std::min(scratch.size(), mix.size());
        for (std::size_t k = 0; k < n; ++k) mix[k] += scratch[k];
    }
    // Only a sound cut before its natural end needs the fade; a longer duration just adds silence.
    if (duration < natural) {
        auto fade = std::min(frames, static_cast<std::size_t>(kCutFadeSeconds * sr));
        // Counts back from the last sample, which becomes exactly 0. At 44100 Hz the fade covers
        // 220 samples, and limiting it to `frames` keeps the index from running below 0 in a very
        // short sound.
        for (std::size_t k = 0; k < fade; ++k)
            mix[frames - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
    }
    // The volume is applied to the finished mix, so layers that add up to more than 1 are turned
    // down before they are limited.
    for (float& s : mix) s = std::clamp(s * sound.volume, -1.0f, 1.0f);
    return mix;
}

} // namespace fern::engine
