#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/core/GameError.h"
#include "engine/core/WorkTimer.h"

namespace fern::engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : clipName(std::move(name)), channelCount(channels), rate(sampleRate), data(std::move(samples)) {
    CheckFormat();
    CheckFrames();
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::function<std::vector<std::int16_t>()> make)
    : clipName(std::move(name)), channelCount(channels), rate(sampleRate) {
    CheckFormat();
    try {
        pending = std::async(std::launch::async, make);
    } catch (const std::system_error&) {
        // No thread to be had: the first wait renders it.
        pending = std::async(std::launch::deferred, std::move(make));
    }
    taken.store(false, std::memory_order_release);
}

// The background work touches nothing of the clip's; destroying its future waits for it to end.
AudioClip::~AudioClip() = default;

void AudioClip::CheckFormat() const {
    if (channelCount != 1 && channelCount != 2)
        throw GameError("Audio clip '" + clipName + "' has " + std::to_string(channelCount) +
                        " channels; 1 or 2 are supported");
    if (rate <= 0) throw GameError("Audio clip '" + clipName + "' needs a positive sample rate");
}

void AudioClip::CheckFrames() const {
    if (data.size() % static_cast<std::size_t>(channelCount) != 0)
        throw GameError("Audio clip '" + clipName + "' does not hold whole sample frames");
}

bool AudioClip::isReady() const {
    if (taken.load(std::memory_order_acquire)) return true;
    std::lock_guard lock(taking);
    return !pending.valid() || pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AudioClip::Take() const {
    std::lock_guard lock(taking);
    if (taken.load(std::memory_order_relaxed)) return;
    if (pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        WorkTimer wait(WorkTimer::Kind::WaitForSound);
        pending.wait();
    }
    try {
        data = pending.get();
        CheckFrames();
    } catch (...) {
        // The failure comes out once; after it the clip stays empty (silent), never half made.
        data.clear();
        taken.store(true, std::memory_order_release);
        throw;
    }
    taken.store(true, std::memory_order_release);
}

std::vector<std::int16_t> AudioClip::ToPcm(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float s = std::clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
    return pcm;
}

Ref<AudioClip> AudioClip::FromFloats(std::string name, int channels, int sampleRate, std::span<const float> samples) {
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, ToPcm(samples));
}

float AudioClip::SampleAt(int frame, int channel) const {
    if (frame < 0 || frame >= samples() || channel < 0 || channel >= channelCount) return 0.0f;
    return static_cast<float>(data[static_cast<std::size_t>(frame * channelCount + channel)]) / 32767.0f;
}

} // namespace fern::engine
