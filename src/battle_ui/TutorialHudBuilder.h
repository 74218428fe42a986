#pragma once

namespace fern::engine {
class GameObject;
class Scene;
} // namespace fern::engine

namespace fern {

class CameraController;
class HeroDialogController;
struct IngameHud;
class TutorialController;

/// Builds what the battle tutorial shows: the hero's speech bubble on a canvas of its own above
/// the HUD (its veil keeps taps from the HUD while a dialog blocks input), the three move
/// arrows, and the glowing frames around the apple tree and the star timer panels. Wires the
/// tutorial controller to them and to the HUD's panels.
class TutorialHudBuilder {
public:
    /// Above the HUD (10), below the pause screen (40) and the result screen.
    static constexpr int kDialogSortOrder = 30;

    /// `hud` must hold the panels already; `camera` may be null.
    static TutorialController& Build(engine::Scene& scene, engine::GameObject& hudCanvas, const IngameHud& hud,
                                     CameraController* camera);
    /// The speech bubble on a canvas of its own at `sortOrder`, laid out for 1920x1080; the map's
    /// tutorial uses it too.
    static HeroDialogController& BuildSpeechBubble(engine::Scene& scene, int sortOrder);
};

} // namespace fern
