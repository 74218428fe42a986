#pragma once
#include "battle_ui/ButtonController.h"
#include "engine/core/Component.h"

namespace fern::engine {
class WindowsManager;
class GameObject;
}

namespace fern {

class SettingsMenu;

class BadgeController;
class SlidingPanel;

/// The bar at the bottom of the map: settings, back to the title, reward track, shop and
/// upgrades, each with a notification badge; shop, upgrades and reward track appear once
/// unlocked.
///
/// Objects (for the bots and the settings menu): "Settings Button", "Back Button",
/// "Reward Track Button", "Shop Button", "Upgrade Button"; "Settings Menu" is the slot the
/// settings menu is built into (inactive; the settings button activates it once it holds one).
class WorldMapMainButtonsPanel : public engine::Component {
public:
    struct View {
        ButtonController* backToTitleButton = nullptr;
        ButtonController* settingsButton = nullptr;
        ButtonController* rewardTrackButton = nullptr;
        ButtonController* shopButton = nullptr;
        ButtonController* upgradeButton = nullptr;
        BadgeController* rewardTrackBadge = nullptr;
        BadgeController* shopBadge = nullptr;
        BadgeController* upgradeBadge = nullptr;
        engine::GameObject* settingsMenu = nullptr;
        /// The settings menu window and the layer that shows it; when set, the settings
        /// button opens it (and the slot above stays unused).
        SettingsMenu* settingsWindow = nullptr;
        engine::WindowsManager* windows = nullptr;
        /// Where gates flying to the reward track land.
        engine::GameObject* rewardTrackIconPosition = nullptr;
        SlidingPanel* slider = nullptr;
    };
    struct Model {
        bool isShopUnlocked = false;
        bool isUpgradesUnlocked = false;
        bool isRewardTrackUnlocked = false;
        int shopNotifications = 0;
        int upgradesNotifications = 0;
        int rewardTrackNotifications = 0;
        ButtonController::HighlightModel tutorialHighlightUpgrade;
        ButtonController::HighlightModel tutorialHighlightShop;
        ButtonController::HighlightModel tutorialRewardTrackUpgrade;
    };
    View view;
    Model model;

    void UpdateModel(Model newModel);
    void RefreshModel() { UpdateModel(model); }
    void Show(bool show, bool animated);

    /// Activates the settings menu built into the "Settings Menu" slot; logs when none is there.
    void OpenSettings();
    void GotoTitleScreen();
    void OpenRewardTrack();
    void OpenShop();
    void OpenUpgrades();
};

} // namespace fern
