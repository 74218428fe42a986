#pragma once
#include <memory>
#include <optional>

#include "config/LevelId.h"
#include "config/ShopCurrency.h"
#include "engine/assets/Asset.h"
#include "engine/tasks/Task.h"
#include "engine/ui/windows/WindowsManager.h"

namespace fern {

class ChestUnlockWindow;
class DeckSelectionWindow;
class DinoUnitConfig;
class IslandConfig;
class MainUIController;
class OutOfEnergyWindow;
class PromptWindow;
class QuickbuyWindow;
class RewardTrackWindow;
class RootConfig;
class ShopGroupConfig;
class ShopItemConfig;
class ShopWindow;
class ShotConfig;
class SpecialOfferBundleShopItemConfig;
class SpecialOfferWindow;
class StarterPackConfig;
class StarterPackWindow;
class UnlockWindow;
class UpgradeWindow;
class UnlockableConfig;

/// The world map's window stack: it owns one instance of each metagame window, fills a window's
/// model from the root config and the save record when asked to show it, replaces or stacks it,
/// slides the map's bars away around windows, and offers flows that show a window and end when
/// it has closed (the task queue's window tasks).
///
/// Windows other screens add (shop, upgrades, reward track, out of energy, packs, prompts) plug
/// into the `windows` slots; a request for a window whose slot is empty is logged and ignored.
class WorldMapWindowsManager : public engine::WindowsManager {
public:
    struct SubWindows {
        UnlockWindow* unlockWindow = nullptr;
        DeckSelectionWindow* deckSelectionWindow = nullptr;
        UpgradeWindow* upgradeWindow = nullptr;
        ShopWindow* shopWindow = nullptr;
        ChestUnlockWindow* chestUnlockWindow = nullptr;
        OutOfEnergyWindow* outOfEnergyWindow = nullptr;
        RewardTrackWindow* rewardTrackWindow = nullptr;
        StarterPackWindow* starterPackWindow = nullptr;
        SpecialOfferWindow* specialOfferWindow = nullptr;
        PromptWindow* giveUsFeedbackWindow = nullptr;
        PromptWindow* rateThisAppWindow = nullptr;
        QuickbuyWindow* quickbuyWindow = nullptr;
    };
    struct View {
        MainUIController* mainUIController = nullptr;
    };
    struct Model {
        engine::Ref<RootConfig> rootConfig;
        bool isShopUnlocked = false;
        bool isUpgradesUnlocked = false;
    };

    SubWindows windows;
    View view;
    Model model;
    /// Completed when the unlock window (or the chest unlock window) closes.
    std::shared_ptr<engine::CompletionSignal> unlockWindowAwaiter;

    void UpdateModel(Model newModel) { model = std::move(newModel); }

    /// The deck selection for the level, replacing any window. A level the world does not have
    /// is logged and opens nothing.
    void ShowDeckSelectionWindow(const LevelId& levelId);
    /// Shows a window that another screen plugged in (shop, upgrades, ...): replacing the current
    /// one, or over it when `push`. An empty slot logs `what` and shows nothing.
    void ShowPluggedWindow(engine::WindowController* window, const char* what, bool push);
    void ShowOutOfEnergyWindow();
    /// The upgrade window on its hero tab, replacing the current window.
    void ShowUpgradeWindow();
    /// The upgrade window pushed over what is open (the deck selection), straight on the unit's
    /// details; closing the details closes the window.
    void ShowDinoUpgradeWindow(engine::Ref<DinoUnitConfig> dino);
    void ShowShotUpgradeWindow(engine::Ref<ShotConfig> shot);
    /// The reward track of the current season, replacing the current window.
    void ShowRewardTrackWindow();
    /// The shop, scrolled to `gotoGroup` (none: the top) and flashing `missingCurrency` when set;
    /// over the current window when `push`. Already open, it only scrolls and flashes.
    void ShowShopWindow(engine::Ref<ShopGroupConfig> gotoGroup, bool push, std::optional<ShopCurrency> missingCurrency = {},
                        bool directToSeasonPass = false);
    /// The first shop group that sells coins (or diamonds): where a missing currency leads.
    engine::Ref<ShopGroupConfig> GroupSelling(ShopCurrency currency) const;
    /// The quick-buy window for `item` (faster shots or the next island), over what is open.
    void ShowQuickbuyWindow(engine::Ref<ShopItemConfig> item);

    /// Flows for the task queue: each shows the unlock window for its subject (pushed over what
    /// is open) and completes when the window has closed.
    /// A chest shows in the chest unlock window; `needsClaiming` false when its contents were
    /// already granted and it only presents them.
    engine::Task ShowUnlockWindowAsync(engine::Ref<UnlockableConfig> unlockable, bool needsClaiming = true);
    engine::Task ShowDinoUnlockWindowAsync(engine::Ref<DinoUnitConfig> dino);
    engine::Task ShowIslandUnlockWindowAsync(engine::Ref<IslandConfig> island);
    /// For a plugged-in window (pack offers, prompts): replaces the current window with it and
    /// completes when it closes; an empty slot logs `what` and completes at once.
    engine::Task ShowPluggedWindowAsync(engine::WindowController* window, const char* what);
    /// The starter or legendary pack's offer, replacing what is open; ends when it closes.
    engine::Task ShowStarterPackWindowAsync(engine::Ref<StarterPackConfig> pack);
    /// The special offer of `bundle`, replacing what is open; ends when it closes (bought or
    /// not). No bundle: ends at once.
    engine::Task ShowSpecialOfferWindowAsync(engine::Ref<SpecialOfferBundleShopItemConfig> bundle);

    void ShowPanels(bool showMainButtonsPanel, bool showResourcesPanel);
    void HandleWindowOpening(engine::WindowController& window, bool animated) override;
    void HandleNoMoreWindows() override;

private:
    engine::Task AwaitUnlockWindowClose();
    void HandleUnlockWindowClosed(engine::WindowController& window);
};

} // namespace fern
