#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace fern::engine {

/// The silent device of headless runs and tests. It accepts everything and records what would
/// be heard, so a test can ask which clips are playing, how loud and where.
class NullAudioDevice final : public AudioDevice {
public:
    /// One voice that is playing.
    struct Voice {
        int id = -1;
        Ref<AudioClip> clip;
        /// Where playback (re)started, seconds into the clip.
        float startOffset = 0.0f;
        VoiceSettings settings;
    };

    explicit NullAudioDevice(int capacity = 64);

    std::string_view Name() const override { return "null"; }
    bool IsSilent() const override { return true; }
    int VoiceCapacity() const override { return capacity; }
    int StartVoice(const Ref<AudioClip>& clip, float offsetSeconds, const VoiceSettings& settings) override;
    void UpdateVoice(int voice, const VoiceSettings& settings) override;
    void StopVoice(int voice) override;

    /// The voices playing now, in voice order.
    std::vector<Voice> PlayingVoices() const;
    /// The playing voice of `clip` with the highest gain, or nullptr.
    const Voice* FindVoice(const AudioClip& clip) const;
    /// How many voices play `clip`.
    int CountVoices(const AudioClip& clip) const;
    /// Voices started since the device was made (restarts included).
    int startCount() const { return starts; }

private:
    int capacity;
    std::vector<Voice> slots;  // id -1: free
    int starts = 0;
};

} // namespace fern::engine
