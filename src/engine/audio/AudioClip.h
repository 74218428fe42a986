#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace fern::engine {

/// A sound held in memory: 16-bit PCM, mono or stereo (interleaved), at a sample rate.
/// Clips are immutable once made and shared (Ref) between sources; the audio device uploads a
/// clip once and keeps the upload while the clip lives.
///
/// A clip may be made in the background (music takes a good part of a frame to synthesise):
/// its name, channels and rate are known at once, and everything that needs the samples
/// (length, samples, pcm, SampleAt) waits until they are there, so a clip never plays anything
/// but its finished samples.
class AudioClip {
public:
    /// Takes interleaved samples; `samples.size()` must be a multiple of `channels` (1 or 2).
    /// Throws GameError for other channel counts, a sample rate <= 0 or a ragged buffer.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);
    /// A clip whose interleaved samples `make` renders on a thread of its own (on the calling
    /// thread when no thread can be started). Throws GameError as the other
    /// constructor, for the channels and rate at once and for a ragged result when it is
    /// first waited for; an exception of `make` comes out of that wait too.
    AudioClip(std::string name, int channels, int sampleRate, std::function<std::vector<std::int16_t>()> make);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Converts interleaved float samples (clamped to -1..1) to a clip.
    static Ref<AudioClip> FromFloats(std::string name, int channels, int sampleRate, std::span<const float> samples);
    /// Floats clamped to -1..1 as 16-bit samples.
    static std::vector<std::int16_t> ToPcm(std::span<const float> samples);

    /// The asset path or a descriptive name; used in messages.
    const std::string& name() const { return clipName; }
    int channels() const { return channelCount; }
    /// Sample rate in Hz.
    int frequency() const { return rate; }
    /// Whether the samples are there (always, unless made in the background and not finished).
    bool isReady() const;
    /// Length in sample frames (one frame holds one sample per channel).
    int samples() const { return static_cast<int>(Samples().size()) / channelCount; }
    /// Length in seconds.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(rate); }
    std::span<const std::int16_t> pcm() const { return Samples(); }
    /// One sample as -1..1; 0 outside the clip.
    float SampleAt(int frame, int channel = 0) const;

private:
    void CheckFormat() const;
    void CheckFrames() const;
    /// The samples, after waiting for the background work when it is still running.
    const std::vector<std::int16_t>& Samples() const {
        if (!taken.load(std::memory_order_acquire)) Take();
        return data;
    }
    void Take() const;

    std::string clipName;
    int channelCount;
    int rate;
    // The background work's result moves into `data` once, on first need.
    mutable std::future<std::vector<std::int16_t>> pending;
    mutable std::mutex taking;
    mutable std::atomic<bool> taken{true};
    mutable std::vector<std::int16_t> data;
};

} // namespace fern::engine
