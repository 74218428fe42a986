/*
 * Checks and converts sample data on its way into a clip and reads it back as floats. FromFloats
 * also ends at the constructor, so a clip that exists holds whole frames and a channel count that
 * is fit to divide by.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameError.h"

namespace fern::engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : clipName(std::move(name)), channelCount(channels), rate(sampleRate), data(std::move(samples)) {
    // This must come before the modulo below, which would divide by zero with 0 channels.
    if (channels != 1 && channels != 2)
        throw GameError("Audio clip '" + clipName + "' has " + std::to_string(channels) + " channels; 1 or 2 are supported");
    if (sampleRate <= 0) throw GameError("Audio clip '" + clipName + "' needs a positive sample rate");
    if (data.size() % static_cast<std::size_t>(channels) != 0)
        throw GameError("Audio clip '" + clipName + "' does not hold whole sample frames");
}

Ref<AudioClip> AudioClip::FromFloats(std::string name, int channels, int sampleRate, std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends within 16 bits: -1 becomes -32767 and 1 becomes 32767.
        pcm[i] = static_cast<std::int16_t>(std::lrint(s * 32767.0f));
    }
    return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(pcm));
}

float AudioClip::SampleAt(int frame, int channel) const {
    if (frame < 0 || frame >= samples() || channel < 0 || channel >= channelCount) return 0.0f;
    return static_cast<float>(data[static_cast<std::size_t>(frame * channelCount + channel)]) / 32767.0f;
}

} // namespace fern::engine
