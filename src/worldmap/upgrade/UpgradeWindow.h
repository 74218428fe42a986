#pragma once
// The upgrade window: three tabs (hero, dinos, shots). The hero tab shows one panel per stat,
// the dino and shot tabs a grid of cards; a tap opens the details dialog over the tab content.
// The window only shows the records and sends requests (training, level-ups, skips, equips);
// the rules apply them and every SaveDataWasUpdatedEvent redraws what is shown.
//
// Opened from the deck selection on one dino or shot (direct-to-details), closing its details
// closes the whole window.
//
// Pressable objects (for the bots): "Hero Tab Button", "Dinos Tab Button", "Shots Tab Button",
// "Stat Panel Attack" / "Stat Panel Health" / "Stat Panel Magic", "Upgrade Card <asset name>"
// (dinos and shots), the details dialog's buttons (UpgradeDetailsDialog.h), "Close Button".
//
// The map tutorial points at the window's elements through `model.tutorialHighlight`: the dino
// tab's button, the first dino's card, the close button, and in the details dialog the buy,
// skip, equip and close buttons. The arrow shows on the element; a button highlighted without
// `dontBlockOtherInput` holds the tutorial lock.
#include <functional>
#include <string>
#include <vector>

#include "battle_ui/ButtonController.h"
#include "common/events/EventListenerComponents.h"
#include "config/StatConfig.h"
#include "engine/assets/Asset.h"
#include "engine/ui/windows/WindowController.h"
#include "worldmap/tutorial/MetagameTutorialHighlight.h"

namespace fern::engine {
class Button;
class GameObject;
class Image;
class RectTransform;
struct Template;
class Text;
} // namespace fern::engine

namespace fern {

class DinoUnitConfig;
class PlayerSaveData;
class RewardCardController;
class RootConfig;
class ShotConfig;
class UpgradeDetailsDialog;

/// One stat panel of the hero tab: name, level and the cost, the max label or the training icon.
struct StatUpgradePanel {
    enum class ButtonState { Buy = 0, Maxed = 1, Training = 2 };
    StatConfig::Stat stat = StatConfig::Stat::Attack;
    ButtonController* openDetailsButton = nullptr;
    engine::Text* nameLabel = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Text* costLabel = nullptr;
    engine::GameObject* costRow = nullptr;
    engine::GameObject* maxLabel = nullptr;
    engine::GameObject* trainingIcon = nullptr;
    engine::Image* icon = nullptr;
};

/// A tab's button: selected tabs look pressed, the badge counts what is new behind it.
struct UpgradeTabButton {
    ButtonController* button = nullptr;
    engine::Image* face = nullptr;
    engine::GameObject* badge = nullptr;
    engine::Text* badgeText = nullptr;
};

class UpgradeWindow : public engine::WindowController, public MetagameEventListener {
public:
    enum class Tab { Hero = 1, Dinos = 2, Shots = 3 };

    struct View {
        UpgradeTabButton heroTabButton;
        UpgradeTabButton dinosTabButton;
        UpgradeTabButton shotsTabButton;
        engine::GameObject* heroTab = nullptr;
        engine::GameObject* dinosTab = nullptr;
        engine::GameObject* shotsTab = nullptr;
        std::vector<StatUpgradePanel> statPanels;
        /// The cards' parents inside the dino and shot tabs' scroll content.
        engine::RectTransform* dinosGrid = nullptr;
        engine::RectTransform* shotsGrid = nullptr;
        const engine::Template* rewardCardTemplate = nullptr;
        /// The tabs and their buttons, hidden while a details dialog shows.
        engine::GameObject* mainContent = nullptr;
        UpgradeDetailsDialog* detailsDialog = nullptr;
        engine::GameObject* closeButton = nullptr;
    };
    struct Model {
        Tab selectedTab = Tab::Hero;
        bool isDirectToDetailsMode = false;
        bool isShopUnlocked = false;
        engine::Ref<RootConfig> rootConfig;
        WindowTutorialHighlight tutorialHighlight;
    };

    /// Cards per row of the dino and shot grids, their scale and spacing in canvas units.
    static constexpr int kCardsPerRow = 5;
    static constexpr float kCardScale = 0.62f;
    static constexpr float kCardStepX = 214.f;
    static constexpr float kCardStepY = 290.f;

    View view;
    Model model;

    void UpdateModel(Model newModel, bool animated);
    void RefreshModel() { UpdateModel(model, false); }
    void ChangeTab(Tab tab);
    /// The details of one unit (also asked for by the windows manager in direct-to-details mode).
    void OpenDinoDetailsDialog(const engine::Ref<DinoUnitConfig>& dino);
    void OpenShotDetailsDialog(const engine::Ref<ShotConfig>& shot);
    void OpenHeroDetailsDialog(StatConfig::Stat stat);
    void OnToggleDetailsDialog(bool isShown);
    /// Points the tutorial's arrow at one of the window's elements (None takes it away).
    void SetTutorialHighlight(WindowTutorialHighlight highlight);
    /// The button the tutorial's highlight points at, when it is on screen and does what the
    /// step asks (an inactive buy button does not); nullptr otherwise.
    engine::Button* TutorialTarget() const;
    void Close(bool animated) override;

    void Awake() override;
    void OnDestroy() override;
    void OnOpening() override;
    void HandleEvent(MetagameEvent& e) override;

private:
    PlayerSaveData* Save() const;
    void UpdateTabButton(UpgradeTabButton& tab, bool selected, int notifications, ButtonController::HighlightModel highlight,
                         std::function<void()> onClick);
    void UpdateHeroTab();
    void UpdateDinosTab();
    void UpdateShotsTab();
    /// The i-th card of `grid`, made from the template when the grid has fewer.
    RewardCardController* CardAt(engine::RectTransform& grid, std::size_t i);
    void LayOutGrid(engine::RectTransform& grid, std::size_t shown);
    /// The dinos tab's card the tutorial sends the player to: the first unlocked dino's.
    RewardCardController* TutorialDinoCard() const;
    bool listening = false;
};

} // namespace fern
