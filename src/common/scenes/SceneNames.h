#pragma once
#include <string_view>

namespace fern {

/// The names of the game's scenes; every scene change uses these.
struct SceneNames {
    static constexpr std::string_view App = "App Scene";
    static constexpr std::string_view Start = "Start Scene";
    static constexpr std::string_view Intro = "Intro Scene";
    static constexpr std::string_view WorldMap = "WorldMapScene";
    static constexpr std::string_view Ingame = "IngameScene";
};

} // namespace fern
