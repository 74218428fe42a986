#pragma once
#include <functional>

#include "engine/assets/Asset.h"

namespace fern::engine {
class Scene;
class SceneManager;
class TemplateLibrary;
class Window;
} // namespace fern::engine

namespace fern {

class AdsService;
class DoubleCoinsAdRewardConfig;
class MusicService;
class RootConfig;
class SfxConfig;
class UnitConfig;

/// What the battle scene is built from.
class LinkOpener;
class LocalLocalizationService;

struct IngameSceneContext {
    /// The root config with the run state (island, level, boosters) already written.
    engine::Ref<RootConfig> rootConfig;
    /// The egg's unit config (the "Egg" asset); none builds the egg from the default egg values.
    engine::Ref<UnitConfig> eggConfig;
    /// The game's music choices; none plays no music.
    engine::Ref<MusicService> musicService = nullptr;
    /// The sound every HUD, pause and result button makes when pressed; none: silent buttons.
    engine::Ref<SfxConfig> buttonClickSound = nullptr;
    /// Where unit, effect and pickup templates come from; none: only code-built units.
    engine::TemplateLibrary* templates = nullptr;
    /// Rewarded ads and the result screen's double-coins reward (the game's full flow); with
    /// either missing the result screen offers no double coins.
    AdsService* adsService = nullptr;
    engine::Ref<DoubleCoinsAdRewardConfig> doubleCoinsReward = nullptr;
    /// What the settings menu of the pause screen offers: the languages, the pages, the
    /// window's full screen. Without a localization service there is no settings menu.
    LocalLocalizationService* localizationService = nullptr;
    LinkOpener* linkOpener = nullptr;
    engine::Window* window = nullptr;
};

/// Builds "IngameScene": the level driver, its spawn areas, the egg, the cave, the floor, the
/// camera, the shot launcher and the HUD, wired to each other. The level sets itself up on the
/// scene's first frame.
void BuildIngameScene(engine::Scene& scene, const IngameSceneContext& context);

/// Registers "IngameScene"; `context` is asked each time the scene is loaded.
void RegisterIngameScene(engine::SceneManager& scenes, std::function<IngameSceneContext()> context);

} // namespace fern
