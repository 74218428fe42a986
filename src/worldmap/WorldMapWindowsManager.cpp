#include "worldmap/WorldMapWindowsManager.h"

#include <stdexcept>

#include "config/DinoUnitConfig.h"
#include "config/IslandConfig.h"
#include "config/RootConfig.h"
#include "config/UnlockableConfig.h"
#include "config/WorldConfig.h"
#include "engine/core/Log.h"
#include "save/PlayerSaveData.h"
#include "worldmap/DeckSelectionWindow.h"
#include "worldmap/MainUIController.h"
#include "worldmap/UnlockWindow.h"
#include "config/ShopConfig.h"
#include "config/ShopItemConfig.h"
#include "worldmap/popups/ChestUnlockWindow.h"
#include "worldmap/shop/ShopWindow.h"
#include "worldmap/shop/SpecialOfferWindow.h"
#include "worldmap/shop/StarterPackWindow.h"
#include "config/StarterPackConfig.h"
#include "worldmap/popups/OutOfEnergyWindow.h"
#include "worldmap/popups/PromptWindow.h"
#include "worldmap/popups/QuickbuyWindow.h"
#include "worldmap/rewardtrack/RewardTrackWindow.h"
#include "worldmap/upgrade/UpgradeWindow.h"

namespace fern {

void WorldMapWindowsManager::ShowDeckSelectionWindow(const LevelId& levelId) {
    DeckSelectionWindow* deck = windows.deckSelectionWindow;
    RootConfig* root = model.rootConfig.get();
    if (!deck || !root || !root->world || !root->playerSaveData) return;
    const WorldConfig& world = *root->world;
    DeckSelectionWindow::Model deckModel;
    try {
        deckModel.levelConfig = world.GetLevelById(levelId).levelConfig;
    } catch (const std::out_of_range&) {
        engine::Log::Warning("ShowDeckSelectionWindow: level " + levelId.ToString() + " is not in the world");
        return;
    }
    deckModel.worldConfig = root->world;
    deckModel.fasterShotTimerConfig = root->fasterShotTimer;
    deckModel.playerSaveData = root->playerSaveData.get();
    deckModel.timeService = root->timeService;
    deckModel.levelId = levelId;
    deckModel.stars = root->playerSaveData->worldMap.GetAquiredStarsForLevel(levelId);
    deckModel.isShopUnlocked = model.isShopUnlocked;
    deckModel.isUpgradesUnlocked = model.isUpgradesUnlocked;
    // Asked for again while it shows (a second tap): it stays as it is, selection included.
    if (currentWindow.Get() == deck && deck->IsOpen()) return;
    deck->UpdateModel(std::move(deckModel));
    ChangeWindow(*deck);
}

void WorldMapWindowsManager::ShowPluggedWindow(engine::WindowController* window, const char* what, bool push) {
    if (!window) {
        engine::Log::Warning(std::string("WorldMapWindowsManager: no ") + what + " window in this scene");
        return;
    }
    if (push)
        PushWindow(*window);
    else
        ChangeWindow(*window);
}

void WorldMapWindowsManager::ShowOutOfEnergyWindow() {
    if (windows.outOfEnergyWindow && windows.outOfEnergyWindow->IsOpen()) return;
    ShowPluggedWindow(windows.outOfEnergyWindow, "out-of-energy", false);
}

namespace {

UpgradeWindow::Model UpgradeModel(const WorldMapWindowsManager::Model& manager, UpgradeWindow::Tab tab, bool directToDetails) {
    UpgradeWindow::Model upgrade;
    upgrade.selectedTab = tab;
    upgrade.isDirectToDetailsMode = directToDetails;
    upgrade.isShopUnlocked = manager.isShopUnlocked;
    upgrade.rootConfig = manager.rootConfig;
    return upgrade;
}

} // namespace

void WorldMapWindowsManager::ShowUpgradeWindow() {
    UpgradeWindow* upgrade = windows.upgradeWindow;
    if (!upgrade) {
        ShowPluggedWindow(nullptr, "upgrade", false);
        return;
    }
    upgrade->UpdateModel(UpgradeModel(model, UpgradeWindow::Tab::Hero, false), true);
    ChangeWindow(*upgrade);
}

void WorldMapWindowsManager::ShowDinoUpgradeWindow(engine::Ref<DinoUnitConfig> dino) {
    UpgradeWindow* upgrade = windows.upgradeWindow;
    if (!upgrade || !dino) {
        ShowPluggedWindow(upgrade, "upgrade", true);
        return;
    }
    upgrade->UpdateModel(UpgradeModel(model, UpgradeWindow::Tab::Dinos, true), true);
    PushWindow(*upgrade);
    upgrade->OpenDinoDetailsDialog(dino);
}

void WorldMapWindowsManager::ShowShotUpgradeWindow(engine::Ref<ShotConfig> shot) {
    UpgradeWindow* upgrade = windows.upgradeWindow;
    if (!upgrade || !shot) {
        ShowPluggedWindow(upgrade, "upgrade", true);
        return;
    }
    upgrade->UpdateModel(UpgradeModel(model, UpgradeWindow::Tab::Shots, true), true);
    PushWindow(*upgrade);
    upgrade->OpenShotDetailsDialog(shot);
}

void WorldMapWindowsManager::ShowRewardTrackWindow() {
    RewardTrackWindow* track = windows.rewardTrackWindow;
    if (!track) {
        ShowPluggedWindow(nullptr, "reward-track", false);
        return;
    }
    RewardTrackWindow::Model trackModel;
    trackModel.rootConfig = model.rootConfig;
    track->UpdateModel(std::move(trackModel));
    ChangeWindow(*track);
    track->RefreshModel();
}

engine::Ref<ShopGroupConfig> WorldMapWindowsManager::GroupSelling(ShopCurrency currency) const {
    const RootConfig* root = model.rootConfig.get();
    if (!root || !root->shop) return nullptr;
    for (const auto& group : root->shop->groups) {
        if (!group) continue;
        for (const auto& item : group->items) {
            const bool sells = currency == ShopCurrency::Diamonds ? dynamic_cast<const DiamondsShopItemConfig*>(item.get()) != nullptr
                                                                  : dynamic_cast<const CoinsShopItemConfig*>(item.get()) != nullptr;
            if (sells) return group;
        }
    }
    return nullptr;
}

void WorldMapWindowsManager::ShowShopWindow(engine::Ref<ShopGroupConfig> gotoGroup, bool push,
                                            std::optional<ShopCurrency> missingCurrency, bool directToSeasonPass) {
    ShopWindow* shop = windows.shopWindow;
    if (!shop) {
        ShowPluggedWindow(nullptr, "shop", push);
        return;
    }
    if (shop->IsOpen()) {
        shop->Retarget(std::move(gotoGroup), missingCurrency);
        return;
    }
    ShopWindow::Model shopModel;
    shopModel.gotoGroup = std::move(gotoGroup);
    shopModel.missingCurrency = missingCurrency;
    shopModel.rootConfig = model.rootConfig;
    shopModel.directToSeasonPass = directToSeasonPass;
    shop->model = std::move(shopModel);
    if (push)
        PushWindow(*shop);
    else
        ChangeWindow(*shop);
}

void WorldMapWindowsManager::ShowQuickbuyWindow(engine::Ref<ShopItemConfig> item) {
    QuickbuyWindow* quickbuy = windows.quickbuyWindow;
    if (!quickbuy || !item) {
        ShowPluggedWindow(quickbuy, "quick-buy", true);
        return;
    }
    if (currentWindow.Get() == quickbuy && quickbuy->IsOpen()) return;
    QuickbuyWindow::Model quickModel;
    quickModel.playerSaveData = model.rootConfig ? model.rootConfig->playerSaveData.get() : nullptr;
    quickModel.shopItemConfig = std::move(item);
    quickModel.fasterShotTimerConfig = model.rootConfig ? model.rootConfig->fasterShotTimer : nullptr;
    quickbuy->UpdateModel(std::move(quickModel));
    PushWindow(*quickbuy);
}

engine::Task WorldMapWindowsManager::AwaitUnlockWindowClose() {
    unlockWindowAwaiter = std::make_shared<engine::CompletionSignal>();
    co_await engine::CompletionSignal::Wait(unlockWindowAwaiter);
}

void WorldMapWindowsManager::HandleUnlockWindowClosed(engine::WindowController& window) {
    window.onClosed.Remove(&unlockWindowAwaiter);
    if (unlockWindowAwaiter) unlockWindowAwaiter->completed = true;
}

engine::Task WorldMapWindowsManager::ShowUnlockWindowAsync(engine::Ref<UnlockableConfig> unlockable, bool needsClaiming) {
    UnlockWindow* unlock = windows.unlockWindow;
    if (!unlockable || !unlock) co_return;
    engine::Log::Info("ShowUnlockWindow for " + unlockable->name);
    if (auto chest = std::dynamic_pointer_cast<ChestUnlockConfig>(unlockable)) {
        if (!windows.chestUnlockWindow) {
            engine::Log::Warning("WorldMapWindowsManager: no chest unlock window in this scene");
            co_return;
        }
        ChestUnlockWindow::Model chestModel;
        chestModel.chest = chest;
        chestModel.playerSaveData = model.rootConfig ? model.rootConfig->playerSaveData.get() : nullptr;
        chestModel.needsClaiming = needsClaiming;
        windows.chestUnlockWindow->UpdateModel(std::move(chestModel));
        windows.chestUnlockWindow->onClosed.Add([this](engine::WindowController& w) { HandleUnlockWindowClosed(w); },
                                                &unlockWindowAwaiter);
        PushWindow(*windows.chestUnlockWindow);
    } else {
        unlock->Configure(unlockable);
        // Keyed by the awaiter: the manager's own key belongs to its pop handler.
        unlock->onClosed.Add([this](engine::WindowController& w) { HandleUnlockWindowClosed(w); }, &unlockWindowAwaiter);
        PushWindow(*unlock);
    }
    co_await AwaitUnlockWindowClose();
}

engine::Task WorldMapWindowsManager::ShowDinoUnlockWindowAsync(engine::Ref<DinoUnitConfig> dino) {
    UnlockWindow* unlock = windows.unlockWindow;
    if (!dino || !unlock) co_return;
    engine::Log::Info("ShowUnlockWindow for " + dino->name);
    unlock->ConfigureDino(*dino);
    PushWindow(*unlock);
    co_await unlock->WaitForNextClose();
}

engine::Task WorldMapWindowsManager::ShowIslandUnlockWindowAsync(engine::Ref<IslandConfig> island) {
    UnlockWindow* unlock = windows.unlockWindow;
    if (!island || !unlock) co_return;
    engine::Log::Info("ShowUnlockWindow for " + island->name);
    unlock->ShowIsland(*island);
    PushWindow(*unlock);
    co_await unlock->WaitForNextClose();
}

engine::Task WorldMapWindowsManager::ShowPluggedWindowAsync(engine::WindowController* window, const char* what) {
    if (!window) {
        engine::Log::Warning(std::string("WorldMapWindowsManager: no ") + what + " window in this scene");
        co_return;
    }
    ChangeWindow(*window);
    co_await window->WaitForNextClose();
}

engine::Task WorldMapWindowsManager::ShowStarterPackWindowAsync(engine::Ref<StarterPackConfig> pack) {
    StarterPackWindow* window = windows.starterPackWindow;
    RootConfig* root = model.rootConfig.get();
    if (!window || !pack || !root || !root->playerSaveData) {
        co_await ShowPluggedWindowAsync(window, "starter-pack");
        co_return;
    }
    StarterPackWindow::Model packModel;
    packModel.starterPackConfig = pack;
    packModel.showLegendaryPack = pack == root->legendaryPack;
    packModel.starterPackSaveData = packModel.showLegendaryPack ? &root->playerSaveData->legendaryPack : &root->playerSaveData->starterPack;
    packModel.playerSaveData = root->playerSaveData.get();
    packModel.timeService = root->timeService.get();
    window->UpdateModel(std::move(packModel));
    ChangeWindow(*window);
    co_await window->WaitForNextClose();
}

engine::Task WorldMapWindowsManager::ShowSpecialOfferWindowAsync(engine::Ref<SpecialOfferBundleShopItemConfig> bundle) {
    SpecialOfferWindow* window = windows.specialOfferWindow;
    RootConfig* root = model.rootConfig.get();
    if (!bundle) co_return;
    if (!window || !root || !root->playerSaveData) {
        co_await ShowPluggedWindowAsync(window, "special-offer");
        co_return;
    }
    engine::Log::Info("ShowSpecialOfferWindow for " + bundle->name);
    SpecialOfferWindow::Model offer;
    offer.timeService = root->timeService.get();
    offer.specialOfferShopItem = std::move(bundle);
    offer.currencySaveData = &root->playerSaveData->currency;
    offer.dinosSaveData = &root->playerSaveData->dinos;
    window->UpdateModel(std::move(offer));
    ChangeWindow(*window);
    co_await window->WaitForNextClose();
}

void WorldMapWindowsManager::ShowPanels(bool showMainButtonsPanel, bool showResourcesPanel) {
    if (view.mainUIController) view.mainUIController->ShowPanels(showMainButtonsPanel, showResourcesPanel);
}

void WorldMapWindowsManager::HandleWindowOpening(engine::WindowController& window, bool animated) {
    WindowsManager::HandleWindowOpening(window, animated);
    engine::WindowController* w = &window;
    if (windows.rewardTrackWindow && w == windows.rewardTrackWindow) windows.rewardTrackWindow->SnapToPresentSegment();
    if (w == windows.unlockWindow || w == windows.deckSelectionWindow || w == windows.chestUnlockWindow ||
        w == static_cast<engine::WindowController*>(windows.rewardTrackWindow))
        ShowPanels(false, false);
    else if (w == windows.shopWindow || w == windows.outOfEnergyWindow || w == static_cast<engine::WindowController*>(windows.upgradeWindow) ||
             w == windows.starterPackWindow || w == windows.quickbuyWindow)
        ShowPanels(false, true);
}

void WorldMapWindowsManager::HandleNoMoreWindows() {
    WindowsManager::HandleNoMoreWindows();
    ShowPanels(true, true);
}

} // namespace fern
