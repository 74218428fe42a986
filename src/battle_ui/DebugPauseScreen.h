#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "save/SettingsSaveData.h"

namespace fern::engine {
class GameObject;
class WindowsManager;
} // namespace fern::engine

namespace fern {

class BuildService;
class SettingsMenu;
class ButtonController;
class ToggleController;

/// The pause screen: it freezes the game while shown (time scale 0 after every frame's
/// updates, 1 again when hidden) and offers resume, back to the map, restart, the music and
/// sound switches and, in builds with cheats, instant win and loss.
class DebugPauseScreen : public engine::Component {
public:
    struct View {
        /// Holds the win and lose buttons; shown only with cheats.
        engine::GameObject* winLoseCheatButtons = nullptr;
        ToggleController* musicToggle = nullptr;
        ToggleController* soundToggle = nullptr;
        ButtonController* resumeButton = nullptr;
        ButtonController* worldMapButton = nullptr;
        ButtonController* restartButton = nullptr;
        ButtonController* winButton = nullptr;
        ButtonController* loseButton = nullptr;
        /// Opens the settings menu (music, sound, volumes, language, full screen, keys).
        ButtonController* settingsButton = nullptr;
        SettingsMenu* settingsMenu = nullptr;
        engine::WindowsManager* windows = nullptr;
    };
    struct Model {
        engine::Ref<BuildService> buildService;
        SettingsSaveData settingsSaveData;
    };

    View view;
    Model model;

    /// Updates the model, then shows or hides the screen.
    void Show(bool isShown, const engine::Ref<BuildService>& buildService, const SettingsSaveData& settings);
    void UpdateModel(const engine::Ref<BuildService>& buildService, const SettingsSaveData& settings);
    bool IsShown() const;

    // The buttons' actions.
    void CloseScreen();
    void GotoWorldMap();
    void RestartLevel();
    void WinGame();
    void LoseGame();
    /// Shows the settings menu over the pause screen; its switches come back in step when it closes.
    void OpenSettings();

    void LateUpdate() override;
    void OnDisable() override;
};

} // namespace fern
