#include "engine/audio/synth/Sequencer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/NoteSequence.h"
#include "engine/audio/synth/SoundSynth.h"

namespace fern::engine {

namespace {

const Instrument* FindInstrument(const MusicDescription& music, const std::string& name) {
    for (const auto& i : music.instruments)
        if (i.name == name) return &i;
    return nullptr;
}

double SecondsPerBeat(const MusicDescription& music) { return 60.0 / std::clamp(music.tempo, 20.0f, 400.0f); }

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

long Sequencer::LoopFrames(const MusicDescription& music) {
    double seconds = Bars(music) * std::max(music.beatsPerBar, 1) * SecondsPerBeat(music);
    return std::lround(seconds * std::clamp(music.sampleRate, 8000, 96000));
}

std::vector<std::string> Sequencer::Check(const MusicDescription& music) {
    std::vector<std::string> problems;
    if (music.type != "Music") problems.push_back("type: expected \"Music\"");
    SoundSynth::CheckSampleRate(music.sampleRate, problems);
    if (!(music.tempo >= 20.0f && music.tempo <= 400.0f)) problems.push_back("tempo: must be between 20 and 400 beats per minute");
    if (music.beatsPerBar < 1 || music.beatsPerBar > 16) problems.push_back("beatsPerBar: must be between 1 and 16");
    if (music.bars && (*music.bars < 1 || *music.bars > 256)) problems.push_back("bars: must be between 1 and 256");
    if (!(music.volume >= 0.0f && music.volume <= 16.0f)) problems.push_back("volume: must be between 0 and 16");
    if (music.tracks.empty()) problems.push_back("tracks: music needs at least one track");
    for (std::size_t i = 0; i < music.instruments.size(); ++i) {
        const auto& instrument = music.instruments[i];
        const std::string path = "instruments[" + std::to_string(i) + "]";
        if (instrument.name.empty()) problems.push_back(path + ".name: an instrument needs a name");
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
        if (music.bars && beats > loopBeats + 1e-9)
            problems.push_back(path + ".notes: " + std::to_string(beats) + " beats do not fit into " +
                               std::to_string(*music.bars) + " bars");
    }
    if (problems.empty() && loopBeats * SecondsPerBeat(music) > SoundSynth::kMaxSeconds)
        problems.push_back("bars: the music would last longer than 120 seconds");
    return problems;
}

std::vector<float> Sequencer::Render(const MusicDescription& music) {
    const int sr = std::clamp(music.sampleRate, 8000, 96000);
    const double spb = SecondsPerBeat(music);
    const long loopFrames = LoopFrames(music);
    const int perBar = std::max(music.beatsPerBar, 1);

    // A jingle without a bar count is as long as its notes (and their tails, added below).
    long frames = loopFrames;
    if (!music.loop && !music.bars) {
        double longest = 0.0;
        for (const auto& track : music.tracks) longest = std::max(longest, TrackBeats(music, track));
        frames = std::lround(longest * spb * sr);
    }
    // Left and right channels kept apart while mixing; interleaved at the end.
    std::vector<float> left(static_cast<std::size_t>(frames), 0.0f);
    std::vector<float> right(static_cast<std::size_t>(frames), 0.0f);
    std::vector<float> scratch;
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
                        SoundSynth::RenderLayer(layer, frequency, held, trackGain * note.velocity, sr, seed, scratch);
                        std::size_t needed = start + scratch.size();
                        if (!music.loop && needed > left.size()) {
                            left.resize(needed, 0.0f);
                            right.resize(needed, 0.0f);
                        }
                        const std::size_t size = left.size();
                        if (size == 0) continue;
                        // A loop wraps what runs past its end around to its start.
                        std::size_t at = start % size;
                        for (std::size_t k = 0; k < scratch.size(); ++k, ++at) {
                            if (at == size) at = 0;
                            left[at] += scratch[k] * leftGain;
                            right[at] += scratch[k] * rightGain;
                        }
                    }
                }
            }
        }
    }

    std::vector<float> stereo(left.size() * 2);
    for (std::size_t k = 0; k < left.size(); ++k) {
        stereo[2 * k] = std::clamp(left[k], -1.0f, 1.0f);
        stereo[2 * k + 1] = std::clamp(right[k], -1.0f, 1.0f);
    }
    return stereo;
}

} // namespace fern::engine
