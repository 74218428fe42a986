#include "worldmap/WorldMapMainButtonsPanel.h"

#include "engine/ui/windows/WindowsManager.h"
#include "widgets/SettingsMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "metagame/MetagameEvents.h"
#include "worldmap/BadgeController.h"
#include "worldmap/SlidingPanel.h"

namespace fern {

namespace {

void Bind(ButtonController* button, bool shown, std::function<void()> onClick, int notifications,
          const ButtonController::HighlightModel& highlight, BadgeController* badge) {
    if (!button) return;
    if (button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
    ButtonController::Model model = button->model;
    model.onClick = std::move(onClick);
    model.notificationCount = notifications;
    model.highlightModel = highlight;
    button->UpdateModel(std::move(model));
    if (badge) badge->UpdateModel(notifications);
}

} // namespace

void WorldMapMainButtonsPanel::UpdateModel(Model newModel) {
    model = std::move(newModel);
    const ButtonController::HighlightModel none;
    Bind(view.rewardTrackButton, model.isRewardTrackUnlocked, [this] { OpenRewardTrack(); },
         model.rewardTrackNotifications, model.tutorialRewardTrackUpgrade, view.rewardTrackBadge);
    Bind(view.upgradeButton, model.isUpgradesUnlocked, [this] { OpenUpgrades(); }, model.upgradesNotifications,
         model.tutorialHighlightUpgrade, view.upgradeBadge);
    Bind(view.shopButton, model.isShopUnlocked, [this] { OpenShop(); }, model.shopNotifications,
         model.tutorialHighlightShop, view.shopBadge);
    Bind(view.settingsButton, true, [this] { OpenSettings(); }, 0, none, nullptr);
    Bind(view.backToTitleButton, true, [this] { GotoTitleScreen(); }, 0, none, nullptr);
}

void WorldMapMainButtonsPanel::Show(bool show, bool animated) {
    if (view.slider) view.slider->Show(show, animated);
}

void WorldMapMainButtonsPanel::OpenSettings() {
    if (view.settingsWindow && view.windows) {
        view.windows->ShowWindow(*view.settingsWindow, true);
        return;
    }
    engine::GameObject* menu = view.settingsMenu;
    // The slot is empty until the settings menu is built into it.
    if (!menu || (menu->transform().childCount() == 0 && menu->componentCount() <= 1)) {
        engine::Log::Warning("WorldMapMainButtonsPanel: no settings menu in the \"Settings Menu\" slot");
        return;
    }
    menu->SetActive(true);
}

void WorldMapMainButtonsPanel::GotoTitleScreen() { MetagameEvents::GotoStartScreen(); }
void WorldMapMainButtonsPanel::OpenRewardTrack() { MetagameEvents::ShowRewardTrackWindow(); }
void WorldMapMainButtonsPanel::OpenShop() { MetagameEvents::ShowShopWindow(nullptr, false); }
void WorldMapMainButtonsPanel::OpenUpgrades() { MetagameEvents::ShowUpgradeWindow(); }

} // namespace fern
