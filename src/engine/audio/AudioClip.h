#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace fern::engine {

/// A sound held in memory: 16-bit PCM, mono or stereo (interleaved), at a sample rate.
/// Clips are immutable once made and shared (Ref) between sources; the audio device uploads a
/// clip once and keeps the upload while the clip lives.
class AudioClip {
public:
    /// Takes interleaved samples; `samples.size()` must be a multiple of `channels` (1 or 2).
    /// Throws GameError for other channel counts, a sample rate <= 0 or a ragged buffer.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

    /// Converts interleaved float samples (clamped to -1..1) to a clip.
    static Ref<AudioClip> FromFloats(std::string name, int channels, int sampleRate, std::span<const float> samples);

    /// The asset path or a descriptive name; used in messages.
    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    /// Sample rate in Hz.
    int frequency() const { return rate; }
    /// Length in sample frames (one frame holds one sample per channel).
    int samples() const { return static_cast<int>(data.size()) / channelCount; }
    /// Length in seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(rate); }
    std::span<const std::int16_t> pcm() const { return data; }
    /// One sample as -1..1; 0 outside the clip.
    float SampleAt(int frame, int channel = 0) const;

private:
    std::string clipName;
    int channelCount;
    int rate;
    std::vector<std::int16_t> data;
};

} // namespace fern::engine
