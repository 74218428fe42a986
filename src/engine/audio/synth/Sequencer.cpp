#include "engine/audio/synth/Sequencer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/NoteSequence.h"
#include "engine/audio/synth/SoundSynth.h"

namespace fern::engine {

namespace {

// Returns the first instrument of that name, or null. The pointer leads into `music`, so it is
// valid only while the description lives unchanged.
const Instrument* FindInstrument(const MusicDescription& music, const std::string& name) {
    for (const auto& i : music.instruments)
        if (i.name == name) return &i;
    return nullptr;
}

// The clamp keeps the division away from zero and matches the range Check accepts; tempo 120 gives
// 0.5 seconds.
double SecondsPerBeat(const MusicDescription& music) { return 60.0 / std::clamp(music.tempo, 20.0f, 400.0f); }

// Length of the track with its repeats, trailing rests included. Parse problems are dropped here
// because Check reports them.
double TrackBeats(const MusicDescription& music, const MusicTrack& track) {
    std::vector<std::string> ignored;
    return NoteSequence::Parse(track.notes, music.beatsPerBar, ignored).lengthBeats * std::max(track.repeat, 1);
}

} // namespace

int Sequencer::Bars(const MusicDescription& music) {
    if (music.bars) return std::max(*music.bars, 1);
    double longest = 0.0;
    for (const auto& track : music.tracks) longest = std::max(longest, TrackBeats(music, track));
    int perBar = std::max(music.beatsPerBar, 1);
    // Note lengths are the author's text and can add up to any number; capped far above what
    // the length check accepts, so the bar count stays an int and such music is refused.
    constexpr double kMostBars = 1 << 20;
    return static_cast<int>(std::clamp(std::ceil(longest / perBar - 1e-9), 1.0, kMostBars));
}

// Rounds once for the whole loop: 4 bars of 4 beats at tempo 120 last 8 seconds, or 352800 frames
// at 44100 Hz.
long Sequencer::LoopFrames(const MusicDescription& music) {
    double seconds = Bars(music) * std::max(music.beatsPerBar, 1) * SecondsPerBeat(music);
    return std::lround(seconds * std::clamp(music.sampleRate, 8000, 96000));
}

std::vector<std::string> Sequencer::Check(const MusicDescription& music) {
    std::vector<std::string> problems;
    if (music.type != "Music") problems.push_back("type: expected \"Music\"");
    SoundSynth::CheckSampleRate(music.sampleRate, problems);
    // Written as a negated range so that a NaN, which fails each comparison, is reported too. The
    // other float checks here do the same.
    if (!(music.tempo >= 20.0f && music.tempo <= 400.0f)) problems.push_back("tempo: must be between 20 and 400 beats per minute");
    if (music.beatsPerBar < 1 || music.beatsPerBar > 16) problems.push_back("beatsPerBar: must be between 1 and 16");
    if (music.bars && (*music.bars < 1 || *music.bars > 256)) problems.push_back("bars: must be between 1 and 256");
    if (!(music.volume >= 0.0f && music.volume <= 16.0f)) problems.push_back("volume: must be between 0 and 16");
    if (music.tracks.empty()) problems.push_back("tracks: music needs at least one track");
    for (std::size_t i = 0; i < music.instruments.size(); ++i) {
        const auto& instrument = music.instruments[i];
        const std::string path = "instruments[" + std::to_string(i) + "]";
        if (instrument.name.empty()) problems.push_back(path + ".name: an instrument needs a name");
        // Compares only with earlier instruments, so the later one of a pair is blamed.
        // FindInstrument would never reach it.
        for (std::size_t k = 0; k < i; ++k)
            if (music.instruments[k].name == instrument.name && !instrument.name.empty())
                problems.push_back(path + ".name: '" + instrument.name + "' is defined twice");
        if (instrument.layers.empty()) problems.push_back(path + ".layers: an instrument needs at least one layer");
        for (std::size_t l = 0; l < instrument.layers.size(); ++l)
            SoundSynth::CheckLayer(instrument.layers[l], path + ".layers[" + std::to_string(l) + "]", true, problems);
        if (!(instrument.pan >= -1.0f && instrument.pan <= 1.0f)) problems.push_back(path + ".pan: must be between -1 and 1");
        if (!(instrument.legato > 0.0f && instrument.legato <= 4.0f)) problems.push_back(path + ".legato: must be above 0 and at most 4");
        if (!(instrument.volume >= 0.0f && instrument.volume <= 16.0f)) problems.push_back(path + ".volume: must be between 0 and 16");
    }
    double loopBeats = static_cast<double>(Bars(music)) * std::max(music.beatsPerBar, 1);
    for (std::size_t i = 0; i < music.tracks.size(); ++i) {
        const auto& track = music.tracks[i];
        const std::string path = "tracks[" + std::to_string(i) + "]";
        if (!FindInstrument(music, track.instrument))
            problems.push_back(path + ".instrument: no instrument is named '" + track.instrument + "'");
        std::vector<std::string> noteProblems;
        auto sequence = NoteSequence::Parse(track.notes, std::max(music.beatsPerBar, 1), noteProblems);
        for (const auto& p : noteProblems) problems.push_back(path + ".notes: " + p);
        if (track.repeat < 1 || track.repeat > 256) problems.push_back(path + ".repeat: must be between 1 and 256");
        if (!(track.volume >= 0.0f && track.volume <= 16.0f)) problems.push_back(path + ".volume: must be between 0 and 16");
        double beats = sequence.lengthBeats * std::clamp(track.repeat, 1, 256);
        // Only an explicit bar count can be too small, since Bars otherwise derives it from the
        // longest track.
        if (music.bars && beats > loopBeats + 1e-9)
            problems.push_back(path + ".notes: " + std::to_string(beats) + " beats do not fit into " +
                               std::to_string(*music.bars) + " bars");
    }
    // Waits until all else is fine, because the clamped values used here would give a misleading
    // length. For example, 64 bars of 4 beats at tempo 120 last 128 seconds.
    if (problems.empty() && loopBeats * SecondsPerBeat(music) > SoundSynth::kMaxSeconds)
        problems.push_back("bars: the music would last longer than 120 seconds");
    return problems;
}

namespace {

/// One layer of one note of one track: what to render, where it starts and how it is panned.
struct Piece {
    const SoundLayer* layer;
    float frequency, held, gain;
    std::uint32_t seed;
    std::size_t start, frames;
    float leftGain, rightGain;
};

} // namespace

std::vector<float> Sequencer::Render(const MusicDescription& music) {
    std::vector<float> stereo;
    MixBlocks(music, 0, [&](std::size_t, std::span<const float> block) {
        stereo.resize(block.size());
        for (std::size_t i = 0; i < block.size(); ++i) stereo[i] = std::clamp(block[i], -1.0f, 1.0f);
    });
    return stereo;
}

std::vector<std::int16_t> Sequencer::RenderPcm(const MusicDescription& music) {
    // A block at a time: only the block is held as floats, beside the finished PCM.
    std::vector<std::int16_t> pcm;
    MixBlocks(music, 1 << 17, [&](std::size_t first, std::span<const float> block) {
        std::vector<std::int16_t> part = AudioClip::ToPcm(block);
        std::copy(part.begin(), part.end(), pcm.begin() + static_cast<std::ptrdiff_t>(2 * first));
    }, &pcm);
    return pcm;
}

std::size_t Sequencer::MixBlocks(const MusicDescription& music, std::size_t blockFrames,
                                 const std::function<void(std::size_t, std::span<const float>)>& onBlock,
                                 std::vector<std::int16_t>* sizedPcm) {
    const int sr = std::clamp(music.sampleRate, 8000, 96000);
    const double spb = SecondsPerBeat(music);
    const int perBar = std::max(music.beatsPerBar, 1);

    // A loop is exactly its bars long; a jingle without a bar count is as long as its notes,
    // and any jingle grows to fit the tails of its notes.
    std::size_t size = static_cast<std::size_t>(LoopFrames(music));
    if (!music.loop && !music.bars) {
        double longest = 0.0;
        for (const auto& track : music.tracks) longest = std::max(longest, TrackBeats(music, track));
        size = static_cast<std::size_t>(std::lround(longest * spb * sr));
    }
    std::vector<Piece> pieces;
    std::uint32_t noteIndex = 0;
    for (std::size_t t = 0; t < music.tracks.size(); ++t) {
        const auto& track = music.tracks[t];
        const Instrument* instrument = FindInstrument(music, track.instrument);
        if (!instrument) continue;
        std::vector<std::string> ignored;
        auto sequence = NoteSequence::Parse(track.notes, perBar, ignored);
        const float pan = std::clamp(instrument->pan, -1.0f, 1.0f);
        const float leftGain = std::min(1.0f, 1.0f - pan);
        const float rightGain = std::min(1.0f, 1.0f + pan);
        const float trackGain = music.volume * track.volume * instrument->volume;
        const int repeats = std::clamp(track.repeat, 1, 256);
        for (int r = 0; r < repeats; ++r) {
            for (const auto& note : sequence.notes) {
                ++noteIndex;
                const double startBeat = note.startBeat + r * sequence.lengthBeats;
                const auto start = static_cast<std::size_t>(std::lround(startBeat * spb * sr));
                const float held = static_cast<float>(note.beats * spb * instrument->legato);
                for (float frequency : note.frequencies) {
                    for (std::size_t l = 0; l < instrument->layers.size(); ++l) {
                        const auto& layer = instrument->layers[l];
                        std::uint32_t seed = static_cast<std::uint32_t>(layer.seed) * 7919u + noteIndex * 104729u +
                                             static_cast<std::uint32_t>(l);
                        const std::size_t frames = SoundSynth::LayerFrames(layer, held, sr);
                        if (!music.loop) size = std::max(size, start + frames);
                        pieces.push_back({&layer, frequency, held, trackGain * note.velocity, seed, start, frames,
                                          leftGain, rightGain});
                    }
                }
            }
        }
    }
    if (sizedPcm) sizedPcm->assign(size * 2, 0);

    // Every sample sums its pieces in the order above, whatever the blocks: the samples do not
    // depend on the block size. A piece that reaches into several blocks is rendered for each.
    if (blockFrames == 0) blockFrames = std::max<std::size_t>(size, 1);
    std::vector<float> block, scratch;
    for (std::size_t b0 = 0; b0 < size; b0 += blockFrames) {
        const std::size_t b1 = std::min(size, b0 + blockFrames);
        block.assign((b1 - b0) * 2, 0.0f);
        for (const Piece& p : pieces) {
            bool rendered = false;
            // A loop wraps what runs past its end around to its start (more than once for a
            // note longer than the loop).
            std::size_t at = p.start % size, k = 0;
            while (k < p.frames) {
                const std::size_t run = std::min(p.frames - k, size - at);
                const std::size_t from = std::max(at, b0), to = std::min(at + run, b1);
                if (from < to) {
                    if (!rendered) {
                        SoundSynth::RenderLayer(*p.layer, p.frequency, p.held, p.gain, sr, p.seed, scratch);
                        rendered = true;
                    }
                    for (std::size_t i = from; i < to; ++i) {
                        const float v = scratch[k + (i - at)];
                        block[2 * (i - b0)] += v * p.leftGain;
                        block[2 * (i - b0) + 1] += v * p.rightGain;
                    }
                }
                k += run;
                at = 0;
            }
        }
        onBlock(b0, block);
    }
    return size;
}

} // namespace fern::engine
