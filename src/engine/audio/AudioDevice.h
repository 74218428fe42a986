#pragma once
#include <memory>
#include <string_view>

#include "engine/assets/Asset.h"

namespace fern::engine {

class AudioClip;

/// What a device voice is told every frame. Distance attenuation and the mixer are already in
/// `gain`; the device only plays, pans and resamples.
struct VoiceSettings {
    /// Linear gain, 0 = silent.
    float gain = 1.0f;
    /// Playback rate factor, > 0.
    float pitch = 1.0f;
    bool loop = false;
    /// Left/right placement: -1 full left, 0 centre, 1 full right (mono clips only).
    float pan = 0.0f;
};

/// The sound output: a fixed number of voices that each play one clip.
///
/// The audio system decides which sources are heard and drives the device voices; a device never
/// decides anything itself. Two kinds exist: OpenAL Soft (speakers) and the null device
/// (silent, records what would play). Main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Short description for logs ("OpenAL Soft: <device name>", "null").
    virtual std::string_view Name() const = 0;
    /// True for a device that produces no sound.
    virtual bool IsSilent() const = 0;
    /// How many voices can play at once.
    virtual int VoiceCapacity() const = 0;

    /// Starts `clip` at `offsetSeconds` on a free voice; returns the voice, or -1 when none is
    /// free or the clip cannot be played.
    virtual int StartVoice(const Ref<AudioClip>& clip, float offsetSeconds, const VoiceSettings& settings) = 0;
    /// Changes a playing voice's settings.
    virtual void UpdateVoice(int voice, const VoiceSettings& settings) = 0;
    /// Stops a voice and frees it; an unknown voice is ignored.
    virtual void StopVoice(int voice) = 0;

    /// Opens the speakers through OpenAL Soft, or, when `silent` is set, when ALSOFT_DRIVERS is
    /// "null", or when no device opens, the null device. Running silent is logged once per
    /// process as "no audio device: running silent" (a warning when a real device failed).
    static std::unique_ptr<AudioDevice> Open(bool silent);
    /// Lets the next silent Open log its notice again (tests of the notice).
    static void ResetSilentNotice();
};

} // namespace fern::engine
