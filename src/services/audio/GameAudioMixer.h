#pragma once
#include <filesystem>
#include <string>

namespace fern::engine {
class AudioMixer;
}

namespace fern {

/// The game's mixer: its layout file and the two switches of the settings.
///
/// The layout (assets/audio/mixer.json) has "Music" and "Sfx" under "Master" and exposes
/// "Music Volume" and "Sound Volume". The settings switch them between 0 dB (on) and -80 dB (off).
struct GameAudioMixer {
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kSfxGroup = "Sfx";
    static constexpr const char* kMusicVolume = "Music Volume";
    static constexpr const char* kSoundVolume = "Sound Volume";
    static constexpr float kOnDecibels = 0.0f;
    static constexpr float kOffDecibels = -80.0f;

    /// The mixer of the layout file. A missing or broken file is logged as an error and gives a
    /// mixer with only "Master" (every sound still plays; the switches then cannot be set).
    static engine::AudioMixer Load(const std::filesystem::path& layoutFile);
    /// Why the layout file cannot serve the game (unreadable, broken, or without the groups and
    /// switches above), or an empty text when it can; logs nothing.
    static std::string LayoutProblem(const std::filesystem::path& layoutFile);

    /// Sets the exposed parameter to the volume (0 dB at full volume, 1 = full) when enabled,
    /// -80 dB when not. A mixer without that parameter (or no mixer) logs the error
    /// "'<name>' could not be set"; returns whether it was set.
    static bool EnableAudioParam(engine::AudioMixer* mixer, const std::string& paramName, bool isEnabled, float volume = 1.f);
    /// A volume slider's position (0..1) in decibels: 0 dB at 1, -80 dB (silence) at 0.
    static float VolumeToDecibels(float volume);
};

} // namespace fern
