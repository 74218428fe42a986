#pragma once
// Descriptions of generated music (assets/audio/music/*.json), rendered by the Sequencer.
//
//   {
//     "type": "Music", "tempo": 112, "beatsPerBar": 4, "bars": 8, "loop": true,
//     "instruments": [ { "name": "bass", "pan": -0.2,
//                        "layers": [ { "waveform": "Triangle", "frequency": 1 } ] } ],
//     "tracks": [ { "instrument": "bass", "notes": "C2:1 G2 C3 G2 | F2 C3 F3 C3 |" } ]
//   }
//
// Notes are written as text, one token per note, separated by spaces:
//   C4 F#3 Bb2          a pitch: letter, optional # or b, octave (A4 = 440 Hz)
//   C4:2  E4:0.5  G4:1/3  a length in beats after the colon; without one, the previous length
//   C4+E4+G4:2          a chord
//   r:1                 a rest
//   C5:1@0.6            a velocity (0..1) after @
//   |                   a bar line: checked to fall on a bar start, otherwise ignored
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/audio/synth/SoundDescription.h"

namespace fern::engine {

/// A voice of the music: layers as in a sound, their frequencies relative to the note.
struct Instrument {
    std::string name;
    std::vector<SoundLayer> layers;
    float volume = 1.0f;
    /// -1 left .. 1 right.
    float pan = 0.0f;
    /// Share of a note's length it is held before its release.
    float legato = 0.9f;
    FERN_FIELDS(Instrument, name, layers, volume, pan, legato)
};

/// One line of notes played by one instrument, from the first beat.
struct MusicTrack {
    std::string instrument;
    std::string notes;
    float volume = 1.0f;
    /// The notes are played this many times in a row.
    int repeat = 1;
    FERN_FIELDS(MusicTrack, instrument, notes, volume, repeat)
};

/// A piece of music: stereo, at a tempo, a loop of whole bars (or a jingle with loop false).
struct MusicDescription {
    std::string type = "Music";
    /// Beats per minute.
    float tempo = 120.0f;
    int beatsPerBar = 4;
    /// Length in bars; default the longest track rounded up to whole bars.
    std::optional<int> bars;
    /// A loop wraps the tails of its last notes around to its start, so it repeats seamlessly,
    /// and is exactly `bars` long. A jingle (false) ends when its last note has faded.
    bool loop = true;
    float volume = 1.0f;
    int sampleRate = 44100;
    std::vector<Instrument> instruments;
    std::vector<MusicTrack> tracks;
    FERN_FIELDS(MusicDescription, type, tempo, beatsPerBar, bars, loop, volume, sampleRate, instruments, tracks)
};

} // namespace fern::engine
