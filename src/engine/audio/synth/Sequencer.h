#pragma once
#include <string>
#include <vector>

#include "engine/audio/synth/MusicDescription.h"

namespace fern::engine {

/// Renders music descriptions to stereo samples. Deterministic, like SoundSynth.
class Sequencer {
public:
    /// Problems that keep the music from rendering, each "field.path: reason"; empty when fine.
    static std::vector<std::string> Check(const MusicDescription& music);

    /// Interleaved stereo samples in -1..1. A loop is exactly its bars long (the tails of
    /// notes wrap around to the start); a jingle lasts until its last note has faded.
    /// Check first: unknown instruments and bad notes are skipped here.
    static std::vector<float> Render(const MusicDescription& music);

    /// Bars of the piece: `bars`, or the longest track rounded up to whole bars (at least 1).
    static int Bars(const MusicDescription& music);
    /// Sample frames of one loop of `bars` bars.
    static long LoopFrames(const MusicDescription& music);
};

} // namespace fern::engine
