#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSystem.h"

namespace fern::engine {

class AudioDevice;
class AudioSource;
class Engine;

/// The audio of a running engine: the device, the mixer, the clip library, and the playback of
/// every AudioSource.
///
/// Once per frame, after the frame is drawn (so cameras and units have moved, and music made in
/// the background has had the drawing's time), it
/// advances every playing source on the unscaled clock, ends the clips that ran out, places 3D
/// sources relative to the listener, applies the mixer and hands the most important sources to
/// the device's voices. When more sources play than `maxVoices`, the least important (highest
/// priority number), then the quietest, then the oldest go virtual: silent, but still running.
///
/// Usage:
///     AudioSystem audio(engine, AudioDevice::Open(headless));   // one at a time
///     audio.SetMixer(AudioMixer(layout));
class AudioSystem final : public EngineSystem {
public:
    /// Adds itself to the engine and becomes Current(). Throws GameError when another audio
    /// system runs. `soundsRoot` is where "audio:" paths point (default: the assets' audio folder).
    AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device, std::filesystem::path soundsRoot = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The running audio system, or nullptr (then sources stay silent).
    static AudioSystem* Current();

    AudioDevice& Device() { return *device; }
    AudioMixer& Mixer() { return mixer; }
    void SetMixer(AudioMixer value) { mixer = std::move(value); }
    AudioClipLibrary& Clips() { return clips; }

    /// Voices heard at once, at most the device's capacity. Default 32.
    int maxVoices() const { return voiceLimit; }
    void SetMaxVoices(int voices);
    /// Sources playing (heard or virtual) or paused.
    int activeSourceCount() const { return static_cast<int>(active.size()); }
    /// Device voices in use.
    int voiceCount() const;

    /// The frame's audio update (after the render step).
    void AfterRender() override { Update(); }
    /// Advances playback by this frame's unscaled time and refreshes the device voices.
    void Update();

private:
    friend class AudioSource;

    void Start(AudioSource& source);
    void Release(AudioSource& source);
    void Remove(AudioSource& source);
    int GroupOf(AudioSource& source);

    Engine& engine;
    std::unique_ptr<AudioDevice> device;
    AudioMixer mixer;
    AudioClipLibrary clips;
    std::vector<AudioSource*> active;
    std::vector<AudioSource*> snapshot;  // scratch of Update
    std::vector<AudioSource*> ranked;    // scratch of Update
    std::uint64_t nextStartOrder = 1;
    int voiceLimit = 32;
};

} // namespace fern::engine
