#pragma once
// Builds "WorldMapScene": the map (sea, islands, level dots, the swipe surface and camera), the
// resource bar and main buttons, the pack buttons, the window layer with the deck selection
// and the unlock window, the task input blocker and the controller that drives them. The map
// builds itself from the save record on the scene's first frame.
//
// Objects the bots and other screens find by name:
//   "LeveDot <island>-<level>"   a level dot (one-based, "LeveDot 1-3"); press it to choose the level
//   "Island <n>/Island Chest"    the island chest button (one-based island number)
//   "Island <n>/Unlock Button"   buy the island
//   "Deck Selection Window"      with "Play Button", "Close Button", "Energy Button",
//                                "Faster Shots Button", "Booster <spell asset name>"
//   "Unlock Window"              with "Unlock OK Button" and "Close Button"
//   "Settings Button", "Back Button", "Reward Track Button", "Shop Button", "Upgrade Button"
//   "Settings Menu"              the empty, inactive slot the settings menu is built into
//   "Starter Pack Button", "Legendary Pack Button"
//   "Windows"                    the window layer (WorldMapWindowsManager)
#include "engine/assets/Asset.h"

namespace fern::engine {
class Scene;
class TemplateLibrary;
class Window;
} // namespace fern::engine

namespace fern {

class FeatureUnlockConfig;
class LinkOpener;
class LocalLocalizationService;
class MusicService;
class RootConfig;
class SfxConfig;
class WorldMapController;

struct WorldMapSceneContext {
    /// Required: the world, the player record and the services the map reads.
    engine::Ref<RootConfig> rootConfig;
    /// The world-map tune; none plays nothing.
    engine::Ref<MusicService> musicService;
    /// The sound of every button on the map and its windows; none: silent.
    engine::Ref<SfxConfig> buttonClickSound;
    /// Opens the upgrade menu; none: always open.
    engine::Ref<FeatureUnlockConfig> upgradesFeatureUnlock;
    /// Where the reward card comes from; none: pictures instead of cards.
    engine::TemplateLibrary* templates = nullptr;
    /// What the settings menu offers (languages, pages, the window's full screen); without a
    /// localization service the settings button has no menu to open.
    LocalLocalizationService* localizationService = nullptr;
    LinkOpener* linkOpener = nullptr;
    engine::Window* window = nullptr;
};

/// Sort orders of the scene's canvases, bottom first.
struct WorldMapLayers {
    static constexpr int kMap = 0;
    static constexpr int kHud = 10;
    static constexpr int kTaskInputBlocker = 30;
    static constexpr int kWindows = 40;
    static constexpr int kDebugTerminal = 60;
};

WorldMapController& BuildWorldMapScene(engine::Scene& scene, const WorldMapSceneContext& context);

} // namespace fern
