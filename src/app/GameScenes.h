#pragma once
#include <string_view>

namespace fern::engine {
class SceneManager;
}

namespace fern {
struct GameAssets;
}

namespace fern {

/// The names of the game's scenes; every scene change uses these.
struct SceneNames {
    static constexpr std::string_view App = "App Scene";
    static constexpr std::string_view Start = "Start Scene";
    static constexpr std::string_view Intro = "Intro Scene";
    static constexpr std::string_view WorldMap = "WorldMapScene";
    static constexpr std::string_view Ingame = "IngameScene";
};

/// Registers the builders of every scene the game has. `assets` must outlive the scenes.
void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets);

} // namespace fern
