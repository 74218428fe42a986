#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace fern::engine {

/// Speakers through OpenAL Soft: the default output device, one context, a fixed pool of
/// sources. Sources are listener-relative and OpenAL's own distance model is off: the audio
/// system attenuates, OpenAL only pans (by direction) and resamples.
class OpenAlAudioDevice final : public AudioDevice {
public:
    /// Opens the default device; nullptr when none opens (the reason is logged as info).
    static std::unique_ptr<OpenAlAudioDevice> TryOpen(int wantedVoices = 64);
    ~OpenAlAudioDevice() override;

    std::string_view Name() const override { return description; }
    bool IsSilent() const override { return false; }
    int VoiceCapacity() const override { return static_cast<int>(sources.size()); }
    int StartVoice(const Ref<AudioClip>& clip, float offsetSeconds, const VoiceSettings& settings) override;
    void UpdateVoice(int voice, const VoiceSettings& settings) override;
    void StopVoice(int voice) override;

private:
    struct Upload {
        std::weak_ptr<AudioClip> clip;
        unsigned buffer = 0;
    };
    struct Slot {
        unsigned source = 0;
        Ref<AudioClip> clip;  // keeps the buffer's clip alive while it plays
        bool busy = false;
    };

    OpenAlAudioDevice() = default;
    /// The OpenAL buffer holding `clip`, uploaded on first use; 0 when the upload fails.
    unsigned BufferFor(const Ref<AudioClip>& clip);
    void DropExpiredUploads();
    void Apply(unsigned source, const VoiceSettings& settings);

    void* device = nullptr;   // ALCdevice*
    void* context = nullptr;  // ALCcontext*
    std::string description;
    std::vector<Slot> slots;
    std::vector<unsigned> sources;
    std::unordered_map<const AudioClip*, Upload> uploads;
};

} // namespace fern::engine
