#pragma once
#include "engine/assets/Asset.h"

namespace fern::engine {
class Canvas;
class GameObject;
class Scene;
} // namespace fern::engine

namespace fern {

class AppleTreePanel;
class BuyDinosPanel;
class CameraController;
class DebugPauseScreen;
class EggInDangerNotifier;
class HintsController;
class HudScreen;
class IngameScreenManager;
class RootConfig;
class ShotsPanel;
class SpellsPanel;
class StarTimerPanel;
class TouchPanel;
class TutorialController;
class VignetteController;

/// The parts of the battle HUD the scene wires to the level driver and the units.
struct IngameHud {
    engine::Canvas* canvas = nullptr;
    BuyDinosPanel* buyDinosPanel = nullptr;
    ShotsPanel* shotsPanel = nullptr;
    SpellsPanel* spellsPanel = nullptr;
    AppleTreePanel* appleTreePanel = nullptr;
    TouchPanel* touchPanel = nullptr;
    StarTimerPanel* starTimerPanel = nullptr;
    HudScreen* hudScreen = nullptr;
    EggInDangerNotifier* eggInDanger = nullptr;
    VignetteController* vignette = nullptr;
    HintsController* hints = nullptr;
    TutorialController* tutorial = nullptr;
    IngameScreenManager* screenManager = nullptr;
    DebugPauseScreen* pauseScreen = nullptr;
};

/// Builds the battle's HUD canvas and its pause screen.
///
/// The canvas is laid out for 1080 units of height and scaled to cover the screen so that the
/// reference rectangle always fits (every widget stays visible on 4:3, 16:9, 21:9 or any
/// window); the panels are pinned to the screen's corners and edges, so wider or taller screens
/// spread them apart instead of cutting them off. The reference is only as wide as the panels
/// need side by side (the top row's apple panel, star timer and pause button; the bottom row's
/// buy and shot buttons), so that on screens narrower than 16:9 (4:3, an upright phone) the HUD
/// is as large as its layout allows rather than shrunk to a full-HD width; 16:9 and wider
/// screens scale by the height and look as on full HD. Art comes from assets/sprites/ui/hud/.
class IngameHudBuilder {
public:
    static constexpr float kReferenceWidth = 1660.f;
    static constexpr float kReferenceHeight = 1080.f;
    static constexpr int kBuySlots = 5;
    static constexpr int kShotSlots = 3;
    static constexpr int kSpellSlots = 3;
    /// Seconds the egg warning stays after the last hit.
    static constexpr float kEggWarningSeconds = 2.f;

    /// `camera` may be null (the touch panel then steers without the camera's easing offset).
    static IngameHud Build(engine::Scene& scene, const engine::Ref<RootConfig>& rootConfig, CameraController* camera);
};

} // namespace fern
