#pragma once
#include <filesystem>
#include <memory>

namespace fern::engine {
class AudioSystem;
class Engine;
class Scene;
}

namespace fern {

/// Wiring of the game's audio at start-up.
///
///     auto audio = GameAudio::Start(engine, line.isHeadless, assetsRoot);  // before the scenes
///     GameAudio::AddPlayers(appScene);                                      // in "App Scene"
struct GameAudio {
    /// The audio system for the run: speakers through OpenAL Soft (silent when headless, or
    /// when no device opens, which is said once), sounds from `assetsRoot`/audio, the mixer of
    /// `assetsRoot`/audio/mixer.json. Keep it alive while the engine runs; destroy it first.
    static std::unique_ptr<engine::AudioSystem> Start(engine::Engine& engine, bool headless,
                                                      const std::filesystem::path& assetsRoot);

    /// Creates the objects "Music" (MusicAudioSourceController) and "Sound Effects"
    /// (SfxAudioController) in `scene`; put them in the scene that stays for the whole run.
    static void AddPlayers(engine::Scene& scene);
};

} // namespace fern
