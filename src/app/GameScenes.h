#pragma once
#include "common/scenes/SceneNames.h"

namespace fern::engine {
class SceneManager;
}

namespace fern {
struct GameAssets;
struct PlatformServices;
}

namespace fern {

/// Registers "App Scene" and "IngameScene" only, for a battle started directly (the one-level
/// bot, the windowed level flow): "App Scene" sets the frame rate and goes nowhere, and the
/// battle runs without the metagame. `assets` must outlive the scenes.
void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets);

/// Registers every scene of the game's flow: "App Scene" starts `services` and goes to "Start
/// Scene", which loads the player's record; "Intro Scene", "WorldMapScene" and "IngameScene"
/// (both with the metagame controller; the battle's result screen offers the double-coins ad of
/// `services`). `assets` and `services` must outlive the scenes.
void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets, PlatformServices& services);

} // namespace fern
