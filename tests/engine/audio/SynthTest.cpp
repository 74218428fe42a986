/*
 * Renders single sounds and measures the samples instead of comparing them with stored audio.
 * Loudness over time is read from peaks in short windows, pitch from the number of sign changes,
 * and filtering from the overall energy. Tone supplies a base sound with a known envelope, and
 * each test changes the few fields it is about. The last test checks that invalid descriptions are
 * reported by field before anything is rendered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/SoundSynth.h"

namespace fern::engine {
namespace {

constexpr int kRate = 8000;

/// The loudest sample in [from, to) seconds.
float Peak(const std::vector<float>& samples, float from, float to, int rate = kRate) {
    // The end is cut to the rendered length, so a window may reach past it; an empty window gives
    // 0.
    auto a = static_cast<std::size_t>(from * rate), b = std::min(samples.size(), static_cast<std::size_t>(to * rate));
    float peak = 0.0f;
    for (std::size_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

/// Sign changes in [from, to) seconds: twice the frequency of a tone per second.
int Crossings(const std::vector<float>& samples, float from, float to) {
    // The end is not cut here, so the window has to lie inside the samples.
    auto a = static_cast<std::size_t>(from * kRate), b = static_cast<std::size_t>(to * kRate);
    int n = 0;
    // A sample of exactly 0 counts as positive, so touching zero from above is not a crossing.
    for (std::size_t i = a + 1; i < b; ++i) n += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    return n;
}

SoundDescription Tone(Waveform waveform, float frequency) {
    SoundDescription sound;
    sound.sampleRate = kRate;
    SoundLayer layer;
    layer.waveform = waveform;
    layer.frequency = frequency;
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.1 s. With a length of 0.3 s the
    // sustain is held from 0.2 to 0.3 s, and the release then follows after the length.
    layer.envelope = {0.1f, 0.1f, 0.5f, 0.1f};
    layer.length = 0.3f;
    sound.layers = {layer};
    return sound;
}

TEST(SynthTest, EnvelopeRisesToItsPeakDecaysToSustainAndReleases) {
    auto samples = SoundSynth::Render(Tone(Waveform::Sine, 200.0f));
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(0.4f * kRate)) << "length 0.3 + release 0.1";
    // The attack climbs to 1 in 0.1 s, so it has reached about 0.2 after 0.02 s.
    EXPECT_LT(Peak(samples, 0.0f, 0.02f), 0.21f) << "attack starts from silence";
    EXPECT_NEAR(Peak(samples, 0.09f, 0.11f), 1.0f, 0.02f) << "peak at the end of the attack";
    // At 0.15 s the level is midway between the peak of 1 and the sustain of 0.5, which is 0.75.
    EXPECT_NEAR(Peak(samples, 0.145f, 0.155f), 0.75f, 0.03f) << "halfway through the decay";
    EXPECT_NEAR(Peak(samples, 0.22f, 0.29f), 0.5f, 0.01f) << "sustain level while held";
    EXPECT_NEAR(Peak(samples, 0.345f, 0.355f), 0.25f, 0.03f) << "halfway through the release";
    EXPECT_LT(Peak(samples, 0.395f, 0.4f), 0.03f) << "silent at the end";
}

TEST(SynthTest, RenderingIsDeterministicAndTheSeedPicksTheNoise) {
    auto sound = Tone(Waveform::Noise, 0.0f);
    sound.layers.push_back(sound.layers[0]);
    sound.layers[1].waveform = Waveform::Square;
    sound.layers[1].frequency = 300.0f;
    // A pitch sweep and a moving filter are included, so the comparison also covers values that
    // change during the sound.
    sound.layers[1].frequencyEnd = 900.0f;
    sound.layers[1].filter = {FilterType::LowPass, 1500.0f, 400.0f};
    auto first = SoundSynth::Render(sound);
    EXPECT_EQ(first, SoundSynth::Render(sound));
    // Only the noise layer's seed changes, so a different result must come from the noise.
    sound.layers[0].seed = 2;
    EXPECT_NE(first, SoundSynth::Render(sound));
}

TEST(SynthTest, PitchSweepsFromStartToEnd) {
    auto sound = Tone(Waveform::Sine, 200.0f);
    sound.layers[0].frequencyEnd = 800.0f;
    // A flat envelope keeps the tone at full level to the last sample, so fades cannot disturb the
    // counts in the end windows.
    sound.layers[0].envelope = {0.0f, 0.0f, 1.0f, 0.0f};
    sound.layers[0].length = 1.0f;
    auto samples = SoundSynth::Render(sound);
    // Exponential: 200 Hz at the start, 400 halfway, 800 at the end (crossings = 2 f t).
    EXPECT_NEAR(Crossings(samples, 0.0f, 0.05f), 2 * 207 * 0.05f, 2);
    EXPECT_NEAR(Crossings(samples, 0.475f, 0.525f), 2 * 400 * 0.05f, 2);
    EXPECT_NEAR(Crossings(samples, 0.95f, 1.0f), 2 * 785 * 0.05f, 3);
}

TEST(SynthTest, LowPassSoftensAndHighPassThins) {
    auto rms = [](const std::vector<float>& s) {
        double sum = 0;
        for (float v : s) sum += v * v;
        return std::sqrt(sum / static_cast<double>(s.size()));
    };
    auto plain = Tone(Waveform::Saw, 1500.0f);
    auto low = plain;
    // The cutoff lies below the saw's 1500 Hz fundamental, so its whole spectrum is weakened.
    low.layers[0].filter = {FilterType::LowPass, 200.0f, std::nullopt};
    auto high = Tone(Waveform::Saw, 60.0f);
    auto highFiltered = high;
    // The reverse case: the 60 Hz fundamental and its first 32 overtones, up to 1980 Hz, lie below
    // the cutoff, and they hold most of the energy.
    highFiltered.layers[0].filter = {FilterType::HighPass, 2000.0f, std::nullopt};
    EXPECT_LT(rms(SoundSynth::Render(low)), rms(SoundSynth::Render(plain)) * 0.3);
    EXPECT_LT(rms(SoundSynth::Render(highFiltered)), rms(SoundSynth::Render(high)) * 0.3);
}

TEST(SynthTest, DelayDurationAndVolume) {
    auto sound = Tone(Waveform::Triangle, 100.0f);
    sound.layers[0].delay = 0.2f;
    sound.volume = 0.5f;
    auto samples = SoundSynth::Render(sound);
    // Delay 0.2 + length 0.3 + release 0.1 = 0.6 s.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(0.6f * kRate));
    EXPECT_EQ(Peak(samples, 0.0f, 0.2f), 0.0f) << "silent until the layer's delay";
    // The envelope peaks 0.1 s after the delay, at 0.3 s, and the sound's volume halves that peak
    // to 0.5.
    EXPECT_NEAR(Peak(samples, 0.28f, 0.32f), 0.5f, 0.02f);

    // Cuts the sound right at its loudest point, where stopping without a fade would leave a jump.
    sound.duration = 0.3f;
    samples = SoundSynth::Render(sound);
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(0.3f * kRate));
    EXPECT_EQ(samples.back(), 0.0f) << "a cut sound fades out instead of clicking";
}

TEST(SynthTest, ChecksReportTheFieldAndTheReason) {
    // Five fields are made invalid at once, which shows that checking goes on after the first
    // problem.
    auto sound = Tone(Waveform::Sine, -5.0f);
    sound.layers[0].envelope.sustain = 2.0f;
    sound.layers[0].filter = {FilterType::LowPass, 0.0f, std::nullopt};
    sound.sampleRate = 100;
    sound.duration = 500.0f;
    auto problems = SoundSynth::Check(sound);
    const char* expected[] = {"sampleRate: must be between 8000 and 96000",
                              "duration: must be above 0 and at most 120 seconds",
                              "layers[0].frequency: must be above 0 and at most 22000 Hz",
                              "layers[0].envelope.sustain: must be between 0 and 1",
                              "layers[0].filter.cutoff: must be between 1 and 22000 Hz"};
    for (const char* e : expected)
        EXPECT_NE(std::find(problems.begin(), problems.end(), e), problems.end()) << "missing: " << e;
    // Together with the search above this means exactly these problems and no others.
    EXPECT_EQ(problems.size(), std::size(expected));

    SoundDescription empty;
    // Being the single problem, it also shows that the other default values pass the check.
    EXPECT_EQ(SoundSynth::Check(empty), std::vector<std::string>{"layers: a sound needs at least one layer"});
    // A frequency of 0 is refused for tones but accepted for noise.
    EXPECT_TRUE(SoundSynth::Check(Tone(Waveform::Noise, 0.0f)).empty()) << "noise at 0 Hz is white noise";
}

} // namespace
} // namespace fern::engine
