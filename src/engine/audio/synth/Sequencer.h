#pragma once
#include <cstdint>
#include <functional>
#include <span>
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
    /// The same samples as 16-bit PCM (AudioClip::ToPcm of Render), without Render's second
    /// float buffer: a piece of music is megabytes, and its forms at once were its peak.
    static std::vector<std::int16_t> RenderPcm(const MusicDescription& music);

    /// Bars of the piece: `bars`, or the longest track rounded up to whole bars (at least 1).
    static int Bars(const MusicDescription& music);
    /// Sample frames of one loop of `bars` bars.
    static long LoopFrames(const MusicDescription& music);

private:
    /// Mixes the piece `blockFrames` frames at a time (0: all at once), handing each block
    /// (interleaved stereo, unclamped) and its first frame to `onBlock`; returns the frames in
    /// all. `sizedPcm`, when given, is sized to the whole piece before the first block.
    static std::size_t MixBlocks(const MusicDescription& music, std::size_t blockFrames,
                                 const std::function<void(std::size_t, std::span<const float>)>& onBlock,
                                 std::vector<std::int16_t>* sizedPcm = nullptr);
};

} // namespace fern::engine
