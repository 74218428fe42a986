#pragma once
// Descriptions of generated sounds (assets/audio/sfx/*.json), rendered by SoundSynth.
//
//   {
//     "type": "Sound",
//     "volume": 0.8,
//     "layers": [
//       { "waveform": "Square", "frequency": 660, "frequencyEnd": 1320,
//         "envelope": { "attack": 0.005, "decay": 0.08, "sustain": 0.4, "release": 0.1 },
//         "length": 0.1, "filter": { "type": "LowPass", "cutoff": 3000 } },
//       { "waveform": "Noise", "frequency": 0, "volume": 0.3, "length": 0.02 }
//     ]
//   }
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"

namespace fern::engine {

FERN_ENUM(Waveform, Sine, Square, Saw, Triangle, Noise)
FERN_ENUM(FilterType, None, LowPass, HighPass)
/// How a sweep moves between its ends: Exponential (even in pitch, sounds natural) or Linear.
FERN_ENUM(SweepCurve, Exponential, Linear)

/// Attack, decay, sustain, release. Times in seconds, sustain a level 0..1. The level rises
/// linearly from 0 to 1 over `attack`, falls linearly to `sustain` over `decay`, holds until the
/// note is released, then falls linearly to 0 over `release`.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.1f;
    FERN_FIELDS(Envelope, attack, decay, sustain, release)
};

/// A one-pole filter: LowPass softens (removes what is above the cutoff), HighPass thins
/// (removes what is below). The cutoff may sweep to `cutoffEnd` like the pitch does.
struct SoundFilter {
    FilterType type = FilterType::None;
    float cutoff = 2000.0f;
    std::optional<float> cutoffEnd;
    FERN_FIELDS(SoundFilter, type, cutoff, cutoffEnd)
};

/// One oscillator with its envelope, sweep and filter. In a sound, `frequency` is in Hz; in a
/// music instrument it is a multiple of the played note's frequency (1 = the note, 2 = an octave
/// up). For Noise, `frequency` is how often a new random value is drawn (low values rumble,
/// 0 draws every sample: white noise).
struct SoundLayer {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;
    /// The pitch sweep's target; without it the pitch stays.
    std::optional<float> frequencyEnd;
    SweepCurve sweep = SweepCurve::Exponential;
    /// Seconds the sweeps take; default the layer's whole sounding time (length + release).
    std::optional<float> sweepTime;
    /// Share of a period the square wave is high, 0.05..0.95.
    float dutyCycle = 0.5f;
    /// Pitch wobble: rate in Hz, depth in semitones.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    Envelope envelope;
    SoundFilter filter;
    float volume = 1.0f;
    /// Seconds after the sound's start at which this layer begins.
    float delay = 0.0f;
    /// Seconds the note is held before its release; default attack + decay (a pluck). In music
    /// the note's own length is used instead.
    std::optional<float> length;
    /// Seed of the noise; change it for a different but still fixed noise.
    int seed = 1;
    FERN_FIELDS(SoundLayer, waveform, frequency, frequencyEnd, sweep, sweepTime, dutyCycle, vibratoRate,
                vibratoDepth, envelope, filter, volume, delay, length, seed)
};

/// A whole sound effect: layers mixed together, mono.
struct SoundDescription {
    std::string type = "Sound";
    float volume = 1.0f;
    /// Total length in seconds; default until the last layer has faded out. A shorter duration
    /// cuts the sound with a short fade.
    std::optional<float> duration;
    int sampleRate = 44100;
    std::vector<SoundLayer> layers;
    FERN_FIELDS(SoundDescription, type, volume, duration, sampleRate, layers)
};

} // namespace fern::engine
